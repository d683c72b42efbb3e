#include "report/DesignerDocument.h"

#include <QUndoCommand>

#include <algorithm>
#include <cmath>

namespace {

// Undo and redo swap whole templates: they are small, and the snapshot cannot drift from the
// edit it records.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(DesignerDocument& document, ReportTemplate before, ReportTemplate after,
                    const QString& text)
        : QUndoCommand(text)
        , m_document(document)
        , m_before(std::move(before))
        , m_after(std::move(after)) {}
    void undo() override { apply(m_before); }
    void redo() override {
        if (m_first) {
            m_first = false; // the change is already in place
            return;
        }
        apply(m_after);
    }

private:
    void apply(const ReportTemplate& t) {
        const QString folder = m_document.report().folder;
        m_document.report() = t;
        m_document.report().folder = folder;
        m_document.select(m_document.selection());
        emit m_document.changed();
    }

    DesignerDocument& m_document;
    ReportTemplate m_before;
    ReportTemplate m_after;
    bool m_first = true;
};

QString defaultName(const ReportTemplate& report, ItemKind kind) {
    static const char* const stems[] = {"文本", "线条", "矩形", "图片"};
    const QString stem = QString::fromUtf8(stems[int(kind)]);
    int n = 1;
    for (const ReportBand& b : report.bands)
        for (const ReportItem& i : b.items)
            if (i.kind == kind)
                ++n;
    return stem + QString::number(n);
}

} // namespace

DesignerDocument::DesignerDocument(ReportTemplate& report, QObject* parent)
    : QObject(parent)
    , m_report(report) {
    if (!m_report.bands.isEmpty())
        m_currentBand = m_report.bands.first().kind;
}

void DesignerDocument::setCurrentBand(BandKind band) {
    m_currentBand = band;
}

void DesignerDocument::select(const QList<ItemRef>& items) {
    m_selection = items;
    validateSelection();
    if (!m_selection.isEmpty())
        m_currentBand = m_selection.last().band;
    emit selectionChanged();
}

void DesignerDocument::validateSelection() {
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                                     [this](const ItemRef& r) { return item(r) == nullptr; }),
                      m_selection.end());
}

ReportItem* DesignerDocument::item(const ItemRef& ref) {
    ReportBand* band = m_report.band(ref.band);
    if (!band || ref.index < 0 || ref.index >= band->items.size())
        return nullptr;
    return &band->items[ref.index];
}

double DesignerDocument::snap(double mm) const {
    if (!m_snap || m_gridMm <= 0)
        return mm;
    return std::round(mm / m_gridMm) * m_gridMm;
}

void DesignerDocument::beginChange() {
    if (m_openChanges++ == 0)
        m_before = m_report;
}

void DesignerDocument::endChange(const QString& text) {
    if (--m_openChanges > 0)
        return;
    if (m_report == m_before)
        return;
    m_undo.push(new SnapshotCommand(*this, m_before, m_report, text));
    emit changed();
}

ItemRef DesignerDocument::addItem(ItemKind kind, const QString& text) {
    beginChange();
    ReportBand& band = m_report.ensureBand(m_currentBand);
    ReportItem item;
    item.kind = kind;
    item.name = defaultName(m_report, kind);
    const double y = qMin(2.0, qMax(0.0, band.height - 6));
    switch (kind) {
    case ItemKind::Text:
        item.rect = QRectF(2, y, 40, 6);
        item.text = text.isEmpty() ? QStringLiteral("文本") : text;
        break;
    case ItemKind::Line:
        item.rect = QRectF(2, y, 40, 0);
        break;
    case ItemKind::Rect:
        item.rect = QRectF(2, y, 40, 10);
        break;
    case ItemKind::Image:
        item.rect = QRectF(2, y, 20, 20);
        break;
    }
    band.items << item;
    const ItemRef ref{band.kind, int(band.items.size() - 1)};
    endChange(QStringLiteral("添加项目"));
    select({ref});
    return ref;
}

void DesignerDocument::deleteSelection() {
    if (m_selection.isEmpty())
        return;
    beginChange();
    QList<ItemRef> refs = m_selection;
    // Highest index first, so earlier indexes stay valid.
    std::sort(refs.begin(), refs.end(), [](const ItemRef& a, const ItemRef& b) { return a.index > b.index; });
    for (const ItemRef& r : refs)
        if (ReportBand* band = m_report.band(r.band))
            band->items.removeAt(r.index);
    m_selection.clear();
    endChange(QStringLiteral("删除项目"));
    emit selectionChanged();
}

void DesignerDocument::copySelection() {
    m_clipboard.clear();
    for (const ItemRef& r : m_selection)
        if (const ReportItem* i = item(r))
            m_clipboard << *i;
}

void DesignerDocument::paste() {
    if (m_clipboard.isEmpty())
        return;
    beginChange();
    ReportBand& band = m_report.ensureBand(m_currentBand);
    QList<ItemRef> pasted;
    for (ReportItem i : m_clipboard) {
        i.rect.translate(2, 2);
        i.name = defaultName(m_report, i.kind);
        band.items << i;
        pasted << ItemRef{band.kind, int(band.items.size() - 1)};
    }
    endChange(QStringLiteral("粘贴项目"));
    select(pasted);
}

void DesignerDocument::nudge(double dx, double dy, double dw, double dh) {
    if (m_selection.isEmpty())
        return;
    beginChange();
    for (const ItemRef& r : m_selection) {
        ReportItem* i = item(r);
        i->rect.translate(dx, dy);
        i->rect.setWidth(i->kind == ItemKind::Line ? i->rect.width() + dw : qMax(0.5, i->rect.width() + dw));
        i->rect.setHeight(i->kind == ItemKind::Line ? i->rect.height() + dh
                                                    : qMax(0.5, i->rect.height() + dh));
    }
    endChange(dw == 0 && dh == 0 ? QStringLiteral("移动项目") : QStringLiteral("调整大小"));
}

void DesignerDocument::align(Alignment how) {
    if (m_selection.size() < 2)
        return;
    beginChange();
    // The first selected item is the one the others follow.
    const QRectF anchor = item(m_selection.first())->rect;
    for (const ItemRef& r : m_selection.mid(1)) {
        QRectF& rect = item(r)->rect;
        switch (how) {
        case Alignment::Left:
            rect.moveLeft(anchor.left());
            break;
        case Alignment::Right:
            rect.moveRight(anchor.right());
            break;
        case Alignment::Top:
            rect.moveTop(anchor.top());
            break;
        case Alignment::Bottom:
            rect.moveBottom(anchor.bottom());
            break;
        case Alignment::SameWidth:
            rect.setWidth(anchor.width());
            break;
        case Alignment::SameHeight:
            rect.setHeight(anchor.height());
            break;
        }
    }
    endChange(QStringLiteral("对齐"));
}

void DesignerDocument::setItem(const ItemRef& ref, const ReportItem& value) {
    ReportItem* i = item(ref);
    if (!i || *i == value)
        return;
    beginChange();
    *i = value;
    endChange(QStringLiteral("修改属性"));
}

void DesignerDocument::setBand(const ReportBand& value) {
    ReportBand* band = m_report.band(value.kind);
    if (!band || (band->height == value.height && band->dataset == value.dataset))
        return;
    beginChange();
    band->height = value.height;
    band->dataset = value.dataset;
    endChange(QStringLiteral("修改区域"));
}

void DesignerDocument::addBand(BandKind kind, const QString& dataset) {
    if (m_report.band(kind))
        return;
    beginChange();
    m_report.ensureBand(kind).dataset = dataset;
    m_currentBand = kind;
    endChange(QStringLiteral("添加区域"));
}

void DesignerDocument::removeBand(BandKind kind) {
    const ReportBand* band = m_report.band(kind);
    if (!band)
        return;
    beginChange();
    m_report.bands.removeAt(band - m_report.bands.constData());
    validateSelection();
    endChange(QStringLiteral("删除区域"));
    emit selectionChanged();
}

void DesignerDocument::setPage(const PageSetup& page) {
    if (m_report.page == page)
        return;
    beginChange();
    m_report.page = page;
    endChange(QStringLiteral("页面设置"));
}
