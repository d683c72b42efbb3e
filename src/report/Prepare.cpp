#include "report/Prepare.h"

#include "data/ReportDataSource.h"
#include "report/ReportError.h"

#include <QFileInfo>

#include <numeric>

namespace {

// One band placed on a page: where, and for which detail row.
struct Placement {
    const ReportBand* band;
    double top;
    int row;
};

struct PageLayout {
    QList<Placement> bands;
    QList<int> rows; // the detail rows on this page
};

class Layout {
public:
    explicit Layout(const ReportTemplate& report)
        : m_report(report) {
        const QSizeF paper = report.page.paperSize();
        m_top = report.page.margins.top();
        const ReportBand* footer = report.band(BandKind::PageFooter);
        m_footerTop = paper.height() - report.page.margins.bottom() - (footer ? footer->height : 0);
    }

    QList<PageLayout> run(int rowCount) {
        newPage();
        place(m_report.band(BandKind::Title), -1);
        placePageHeaders();
        if (const ReportBand* detail = m_report.band(BandKind::Detail)) {
            for (int row = 0; row < rowCount; ++row) {
                place(detail, row);
                m_pages.last().rows << row;
            }
        }
        place(m_report.band(BandKind::Summary), -1);
        placeFooter();
        return m_pages;
    }

private:
    void newPage() {
        if (!m_pages.isEmpty())
            placeFooter();
        m_pages << PageLayout{};
        m_y = m_top;
        m_bodyPlaced = false;
    }

    void placeFooter() {
        if (const ReportBand* footer = m_report.band(BandKind::PageFooter))
            m_pages.last().bands << Placement{footer, m_footerTop, -1};
    }

    void placePageHeaders() {
        for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader})
            if (const ReportBand* b = m_report.band(kind))
                put(b, -1);
    }

    // A band that does not fit goes to a new page, unless it is the first body band of its page:
    // a band taller than the page is placed and cut rather than moved on forever.
    void place(const ReportBand* band, int row) {
        if (!band)
            return;
        if (m_y + band->height > m_footerTop + 1e-6 && m_bodyPlaced) {
            newPage();
            placePageHeaders();
        }
        put(band, row);
        m_bodyPlaced = true;
    }

    void put(const ReportBand* band, int row) {
        m_pages.last().bands << Placement{band, m_y, row};
        m_y += band->height;
    }

    const ReportTemplate& m_report;
    QList<PageLayout> m_pages;
    double m_top = 0;
    double m_footerTop = 0;
    double m_y = 0;
    bool m_bodyPlaced = false;
};

QString itemLabel(const ReportBand& band, int index) {
    const ReportItem& item = band.items[index];
    const QString name = item.name.isEmpty() ? QStringLiteral("第 %1 个项目").arg(index + 1)
                                             : QStringLiteral("项目“%1”").arg(item.name);
    return QStringLiteral("%1区域的%2").arg(bandCaption(band.kind), name);
}

} // namespace

PreparedReport prepareReport(const PrepareInput& input) {
    const ReportTemplate& report = *input.report;
    const QString file = QFileInfo(input.fileName).fileName();
    auto fail = [&](const QString& where, const QString& what) {
        throw ReportError(QStringLiteral("报表模板“%1”中%2：%3").arg(file, where, what));
    };

    PreparedReport result;
    result.page = report.page;
    if (report.isEmpty())
        return result;

    const Evaluator evaluator(*input.functions, *input.sources);
    QHash<const ReportItem*, TextTemplate> texts;
    for (const ReportBand& band : report.bands) {
        for (int i = 0; i < band.items.size(); ++i) {
            const ReportItem& item = band.items[i];
            if (item.kind == ItemKind::Image && !item.imageFile.isEmpty() &&
                !result.images.contains(item.imageFile)) {
                QImage image(report.resolvePath(item.imageFile));
                if (image.isNull())
                    fail(itemLabel(band, i), QStringLiteral("无法读取图片“%1”").arg(item.imageFile));
                result.images.insert(item.imageFile, image);
            }
            if (item.kind != ItemKind::Text)
                continue;
            try {
                TextTemplate text = Expression::parseText(item.text);
                evaluator.check(text);
                texts.insert(&item, text);
            } catch (const ExpressionError& e) {
                fail(itemLabel(band, i), QStringLiteral("表达式“%1”有错：%2").arg(item.text, e.message()));
            }
        }
    }
    if (!report.page.backgroundImage.isEmpty())
        result.background = QImage(report.resolvePath(report.page.backgroundImage));

    const ReportBand* detail = report.band(BandKind::Detail);
    ReportDataSource* main = nullptr;
    if (detail) {
        main = input.sources->value(detail->dataset);
        if (!main)
            fail(bandCaption(BandKind::Detail) + QStringLiteral("区域"),
                 QStringLiteral("数据集“%1”没有注册").arg(detail->dataset));
    }
    const int rowCount = main ? main->reportRowCount() : 0;
    QList<int> allRows(rowCount);
    std::iota(allRows.begin(), allRows.end(), 0);

    const QList<PageLayout> pages = Layout(report).run(rowCount);

    const double left = report.page.margins.left();
    for (int p = 0; p < pages.size(); ++p) {
        PreparedPage page;
        for (const Placement& placement : pages[p].bands) {
            EvalScope scope;
            scope.detailDataset = detail ? detail->dataset : QString();
            scope.detailRow = placement.row;
            const BandKind kind = placement.band->kind;
            const bool pageBand = kind == BandKind::PageHeader || kind == BandKind::ColumnHeader ||
                                  kind == BandKind::PageFooter;
            scope.aggregateRows = pageBand ? &pages[p].rows : &allRows;
            scope.context = {p + 1, int(pages.size()), input.today};
            const QList<ReportItem>& items = placement.band->items;
            for (int i = 0; i < items.size(); ++i) {
                PlacedItem placed{items[i], {}};
                placed.item.rect.translate(left, placement.top);
                if (items[i].kind == ItemKind::Text) {
                    try {
                        placed.text = evaluator.text(texts.value(&items[i]), scope);
                    } catch (const ExpressionError& e) {
                        fail(itemLabel(*placement.band, i), e.message());
                    }
                }
                page.items << placed;
            }
        }
        result.pages << page;
        if (input.progress)
            input.progress(p + 1, int(pages.size()));
    }
    return result;
}
