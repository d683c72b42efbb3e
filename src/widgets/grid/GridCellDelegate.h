// Paints the cells of a DataGrid's data rows: texts a few pixels in from the cell's edges,
// booleans as a check mark in a box, centred, every row a little taller than the text for easier
// reading, and a text cut off at the cell's edge shown whole as the cell's tooltip.
#pragma once

#include <QStyledItemDelegate>

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Between a cell's edge and its text, beyond the style's own margin.
    static constexpr int CellPadding = 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
