// A list of statement lines or bills in the bank reconciliation window: the tick of a matched row,
// the day, the number, the summary, the counterpart, the direction and the amount, the settlement
// number. Rows are selected whole, several at once for a match by hand.
#pragma once

#include "reconcile/ReconcileItems.h"

#include <QTableWidget>

class ReconcileItemTable : public QTableWidget {
    Q_OBJECT
public:
    // `numberCaption` heads the number column ("单据号", "流水号").
    ReconcileItemTable(const QString& numberCaption, QWidget* parent = nullptr);

    void showItems(const QList<ReconcileItem>& items);
    const QList<ReconcileItem>& items() const { return m_items; }
    QList<ReconcileItem> selectedItems() const;
    // The item of the current row; null when there is none.
    const ReconcileItem* currentItem() const;
    // Selects the rows of the items with these ids, the first of them current.
    void selectIds(const QList<qint64>& ids);

private:
    QList<ReconcileItem> m_items;
};
