#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>

namespace {
constexpr double MmPerPoint = 25.4 / 72;

QString unescapeHtml(QString s) {
    return s.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&#39;", "'")
        .replace("&amp;", "&");
}
} // namespace

QStringList PdfText::wordsOnPage(int page) const {
    QStringList list;
    for (const PdfWord& w : words)
        if (w.page == page)
            list << w.text;
    return list;
}

const PdfWord* PdfText::find(int page, const QString& text) const {
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            return &w;
    return nullptr;
}

PdfText readPdfText(const QString& pdfPath) {
    PdfText result;
    QProcess process;
    process.start("pdftotext", {"-bbox", pdfPath, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        result.error = "pdftotext failed: " + QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            result.pageSizes << QSizeF(m.captured(1).toDouble() * MmPerPoint,
                                       m.captured(2).toDouble() * MmPerPoint);
        } else {
            result.words << PdfWord{int(result.pageSizes.size()), m.captured(3).toDouble() * MmPerPoint,
                                    m.captured(4).toDouble() * MmPerPoint, unescapeHtml(m.captured(5))};
        }
    }
    return result;
}
