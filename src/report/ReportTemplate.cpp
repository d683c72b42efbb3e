#include "report/ReportTemplate.h"

#include <QDir>
#include <QPageSize>

#include <algorithm>

QSizeF PageSetup::paperSize() const {
    QSizeF size = customSize;
    if (paper == QLatin1String("A3"))
        size = QPageSize(QPageSize::A3).size(QPageSize::Millimeter);
    else if (paper == QLatin1String("A4"))
        size = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    else if (paper == QLatin1String("A5"))
        size = QPageSize(QPageSize::A5).size(QPageSize::Millimeter);
    else if (paper == QLatin1String("B5"))
        size = QPageSize(QPageSize::B5).size(QPageSize::Millimeter);
    else if (paper == QLatin1String("Letter"))
        size = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    return landscape ? size.transposed() : size;
}

bool PageSetup::marginsFit() const {
    const QSizeF paper = paperSize();
    return margins.left() + margins.right() < paper.width() &&
           margins.top() + margins.bottom() < paper.height();
}

QRectF PageSetup::backgroundRect(const QSize& pixels) const {
    if (backgroundDpi <= 0 || pixels.isEmpty())
        return QRectF(QPointF(0, 0), paperSize());
    constexpr double MmPerInch = 25.4;
    return QRectF(0, 0, pixels.width() * MmPerInch / backgroundDpi,
                  pixels.height() * MmPerInch / backgroundDpi);
}

QStringList PageSetup::paperNames() {
    return {QStringLiteral("A4"), QStringLiteral("A5"),     QStringLiteral("B5"),
            QStringLiteral("A3"), QStringLiteral("Letter"), QStringLiteral("Custom")};
}

ReportBand* ReportTemplate::band(BandKind kind) {
    for (ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const ReportBand* ReportTemplate::band(BandKind kind) const {
    return const_cast<ReportTemplate*>(this)->band(kind);
}

ReportBand& ReportTemplate::ensureBand(BandKind kind) {
    if (ReportBand* b = band(kind))
        return *b;
    ReportBand b;
    b.kind = kind;
    auto pos =
        std::find_if(bands.begin(), bands.end(), [kind](const ReportBand& x) { return x.kind > kind; });
    return *bands.insert(pos, b);
}

QString ReportTemplate::resolvePath(const QString& file) const {
    if (file.isEmpty() || QDir::isAbsolutePath(file) || folder.isEmpty())
        return file;
    return QDir(folder).filePath(file);
}

void ReportTemplate::moveTo(const QString& newFolder) {
    const QDir target(newFolder);
    if (!folder.isEmpty() && QDir(folder) != target) {
        auto rewrite = [&](QString& file) {
            if (!file.isEmpty() && !QDir::isAbsolutePath(file))
                file = target.relativeFilePath(QDir::cleanPath(resolvePath(file)));
        };
        rewrite(page.backgroundImage);
        for (ReportBand& band : bands)
            for (ReportItem& item : band.items)
                rewrite(item.imageFile);
    }
    folder = target.absolutePath();
}

QString bandKeyword(BandKind kind) {
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("title");
    case BandKind::PageHeader:
        return QStringLiteral("page-header");
    case BandKind::ColumnHeader:
        return QStringLiteral("column-header");
    case BandKind::Detail:
        return QStringLiteral("detail");
    case BandKind::Summary:
        return QStringLiteral("summary");
    case BandKind::PageFooter:
        return QStringLiteral("page-footer");
    }
    return {};
}

QString bandCaption(BandKind kind) {
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("报表标题");
    case BandKind::PageHeader:
        return QStringLiteral("页眉");
    case BandKind::ColumnHeader:
        return QStringLiteral("列标题");
    case BandKind::Detail:
        return QStringLiteral("明细");
    case BandKind::Summary:
        return QStringLiteral("汇总");
    case BandKind::PageFooter:
        return QStringLiteral("页脚");
    }
    return {};
}

const QList<BandKind>& allBandKinds() {
    static const QList<BandKind> kinds{BandKind::Title,  BandKind::PageHeader, BandKind::ColumnHeader,
                                       BandKind::Detail, BandKind::Summary,    BandKind::PageFooter};
    return kinds;
}
