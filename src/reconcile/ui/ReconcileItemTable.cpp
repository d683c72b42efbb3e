/*
 * Shows a list of reconcile items as whole-row, read-only table rows and keeps the items in
 * m_items in row order, so a row number leads straight back to its item. showItems replaces the
 * rows and m_items together. selectedItems, currentItem and selectIds then read m_items by row.
 */
#include "reconcile/ui/ReconcileItemTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

namespace {
// Column order of the table; Columns is the count, used to size the table and the widths array.
enum Column { Tick, Date, Number, Summary, Name, Way, Amount, SettleNo, Columns };

// The flags leave out Qt::ItemIsEditable, so cells can be selected but never edited; the default
// alignment is left, vertically centred.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
} // namespace

ReconcileItemTable::ReconcileItemTable(const QString& numberCaption, QWidget* parent)
    : QTableWidget(0, Columns, parent) {
    setHorizontalHeaderLabels({QStringLiteral("勾对"), QStringLiteral("日期"), numberCaption,
                               QStringLiteral("摘要"), QStringLiteral("对方单位"), QStringLiteral("收付"),
                               QStringLiteral("金额"), QStringLiteral("结算号")});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(24);
    // Widths for a day, a number, the amounts of a company; the counterpart takes the rest.
    const int widths[Columns] = {36, 84, 90, 110, 150, 40, 104, 80};
    for (int c = 0; c < Columns; ++c)
        setColumnWidth(c, widths[c]);
    horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(36);
}

void ReconcileItemTable::showItems(const QList<ReconcileItem>& items) {
    m_items = items;
    // m_items is set before the rows are rebuilt, so row indexes and items agree from here on.
    clearContents();
    setRowCount(int(items.size()));
    for (int r = 0; r < items.size(); ++r) {
        const ReconcileItem& i = items[r];
        // A matched item gets a tick here and, below, every cell drawn in the palette's disabled
        // text colour.
        setItem(r, Tick, cell(i.matched() ? QStringLiteral("✔") : QString(), Qt::AlignCenter));
        setItem(r, Date, cell(i.date.toString(Qt::ISODate)));
        setItem(r, Number, cell(i.number));
        setItem(r, Summary, cell(i.summary));
        setItem(r, Name, cell(i.name));
        setItem(r, Way,
                cell(i.direction == Direction::In ? QStringLiteral("收") : QStringLiteral("付"),
                     Qt::AlignCenter));
        setItem(r, Amount, cell(i.amount.toDisplayString(), Qt::AlignRight | Qt::AlignVCenter));
        setItem(r, SettleNo, cell(i.settleNo));
        if (i.matched())
            for (int c = 0; c < Columns; ++c)
                item(r, c)->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
}

QList<ReconcileItem> ReconcileItemTable::selectedItems() const {
    QList<ReconcileItem> selected;
    // selectedRows gives each fully selected row once; value() yields a default item for a row
    // past m_items rather than failing.
    for (const QModelIndex& row : selectionModel()->selectedRows())
        selected << m_items.value(row.row());
    return selected;
}

const ReconcileItem* ReconcileItemTable::currentItem() const {
    const int row = currentRow();
    // Null both when there is no current row (-1) and when the row lies past m_items.
    return row >= 0 && row < m_items.size() ? &m_items[row] : nullptr;
}

void ReconcileItemTable::selectIds(const QList<qint64>& ids) {
    const QSet<qint64> wanted(ids.cbegin(), ids.cend());
    clearSelection();
    bool first = true;
    for (int r = 0; r < m_items.size(); ++r) {
        if (!wanted.contains(m_items[r].id))
            continue;
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        // The first matching row becomes current as well as selected; later ones are only added to
        // the selection. When no id matches, the selection stays empty and the current row is left
        // as it was.
        if (first)
            selectionModel()->setCurrentIndex(model()->index(r, 0), flags);
        else
            selectionModel()->select(model()->index(r, 0), flags);
        first = false;
    }
}
