#include "widgets/grid/GridCellDelegate.h"

#include "data/FieldDef.h"
#include "widgets/TickBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

bool isBoolean(const QModelIndex& index) {
    return index.model()->headerData(index.column(), Qt::Horizontal, DataRole::Kind).toInt() ==
           int(FieldKind::Boolean);
}
} // namespace

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = styleOf(option);
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const QString text = panel.text;
    panel.text.clear();
    // The cell's background, selection and focus across the whole cell.
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    const QVariant value = index.data(DataRole::Value);
    if (isBoolean(index) && value.isValid()) {
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
        const QRect box(option.rect.center().x() - size / 2, option.rect.center().y() - size / 2, size, size);
        paintTickBox(*painter, box, value.toBool() ? Qt::Checked : Qt::Unchecked, option.palette,
                     option.state & QStyle::State_Enabled);
        return;
    }
    QStyleOptionViewItem inner = panel;
    inner.text = text;
    inner.rect = option.rect.adjusted(CellPadding, 0, -CellPadding, 0);
    inner.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &inner, painter, widget);
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + 2 * CellPadding);
    size.setHeight(qMax(size.height(), option.fontMetrics.height()) + 6);
    return size;
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || isBoolean(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (sizeHint(option, index).width() <= option.rect.width() || text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view, option.rect);
    return true;
}
