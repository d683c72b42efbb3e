/*
 * A single band of icons that lists a dataset's bank-form templates and keeps listing them.
 * showTemplates hooks the dataset's readAgain signal so that each reload rebuilds the items
 * through setItems, which clears and refills the strip. When no items remain, paintEvent draws the
 * empty hint over the viewport. Each selection change swaps the icons, and chosen() returns the
 * selected item's caption and row.
 */
#include "bills/ui/BankFormStrip.h"

#include "data/Dataset.h"
#include "widgets/Icons.h"

#include <QPainter>

namespace {
constexpr int RowRole = Qt::UserRole;
constexpr int IconPx = 24;
} // namespace

BankFormStrip::BankFormStrip(QWidget* parent)
    : QListWidget(parent) {
    setObjectName(QStringLiteral("Clv"));
    setAccessibleName(QStringLiteral("银行单据"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(IconPx, IconPx));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSpacing(4);
    // The height fits one icon, one caption line and margins, so the strip stays a single band.
    setFixedHeight(IconPx + fontMetrics().height() + 20);
    connect(this, &QListWidget::itemSelectionChanged, this, &BankFormStrip::showChoice);
}

void BankFormStrip::showTemplates(Dataset& templates, const QString& emptyHint) {
    // Only a different dataset reconnects. The earlier connection is dropped first, so the
    // previous dataset's reloads no longer refill the strip.
    if (m_templates != &templates) {
        disconnect(m_following);
        m_templates = &templates;
        // m_templates is a QPointer, so the lambda does nothing once the dataset is destroyed. It
        // reuses the last hint given.
        m_following = connect(&templates, &Dataset::readAgain, this, [this] {
            if (m_templates)
                setItems(BankFormTemplates::stripItems(*m_templates), m_emptyHint);
        });
    }
    setItems(BankFormTemplates::stripItems(templates), emptyHint);
}

void BankFormStrip::setItems(const QList<StripItem>& items, const QString& emptyHint) {
    // clear() deletes the old items, so no choice survives a refill.
    clear();
    m_emptyHint = emptyHint;
    for (const StripItem& s : items) {
        auto* item = new QListWidgetItem(makeIcon(IconKind::Form), s.caption, this);
        // The dataset row is stored with each item so that chosen() can hand it back.
        item->setData(RowRole, s.row);
        item->setToolTip(s.caption);
    }
    setAccessibleDescription(shownHint());
    viewport()->update();
}

QString BankFormStrip::shownHint() const {
    return count() == 0 ? m_emptyHint : QString();
}

void BankFormStrip::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    const QString hint = shownHint();
    if (hint.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // Drawn after the base paint, onto the viewport, inset 12 pixels on each side.
    painter.drawText(viewport()->rect().adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, hint);
}

std::optional<StripItem> BankFormStrip::chosen() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // With single selection, the first selected item is the only one.
    return StripItem{selected.first()->text(), selected.first()->data(RowRole).toInt()};
}

void BankFormStrip::showChoice() {
    // Every item's icon is reset, so the item that lost the selection goes back to the plain icon.
    for (int i = 0; i < count(); ++i)
        item(i)->setIcon(makeIcon(item(i)->isSelected() ? IconKind::FormChosen : IconKind::Form));
}
