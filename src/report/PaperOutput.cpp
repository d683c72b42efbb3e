#include "report/PaperOutput.h"

#include "io/FileReplacement.h"
#include "io/WriteFailure.h"
#include "report/ReportError.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

void setPaperLayout(QPagedPaintDevice& device, const PageSetup& page) {
    const QSizeF size = page.paperSize();
    const bool wide = size.width() > size.height();
    const QSizeF portrait = wide ? size.transposed() : size;
    device.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

bool paintPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last,
                RenderTarget target, int copies) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double pxPerMm = device.logicalDpiX() / 25.4;
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = qMax(0, first); page <= qMin(last, report.pageCount() - 1); ++page) {
            if (!firstPage)
                device.newPage();
            firstPage = false;
            renderPage(painter, report, page, pxPerMm, target);
        }
    }
    return painter.end();
}

namespace {

// Painted in memory: QPdfWriter ignores a failed write, FileReplacement::write does not.
QByteArray paintPdf(const PreparedReport& report, const QString& path, RenderTarget target) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Tesvor"));
        setPaperLayout(writer, report.page);
        if (!paintPages(writer, report, 0, report.pageCount() - 1, target))
            throw ReportError(QStringLiteral("无法写入 PDF 文件“%1”").arg(path));
    }
    return pdf.data();
}

} // namespace

void writePdf(const PreparedReport& report, const QString& path, RenderTarget target) {
    if (report.pageCount() == 0)
        throw ReportError(QStringLiteral("报表没有任何页面，没有生成 PDF 文件“%1”").arg(path));
    try {
        // Staged first, so that an unwritable path fails before painting.
        FileReplacement file(path);
        file.write(paintPdf(report, path, target));
        file.commit();
    } catch (const WriteFailure& failure) {
        throw ReportError(QStringLiteral("无法写入 PDF 文件“%1”：%2").arg(path, failure.reason()));
    }
}
