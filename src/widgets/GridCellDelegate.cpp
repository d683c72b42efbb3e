#include "widgets/GridCellDelegate.h"

#include "data/FieldDef.h"

#include <QApplication>
#include <QPainter>

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const int kind = index.model()->headerData(index.column(), Qt::Horizontal, DataRole::Kind).toInt();
    const QVariant value = index.data(DataRole::Value);
    if (kind != int(FieldKind::Boolean) || !value.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    QStyleOptionViewItem check = option;
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
    check.rect = QRect(option.rect.center().x() - size / 2, option.rect.center().y() - size / 2, size, size);
    check.state =
        (option.state & QStyle::State_Enabled) | (value.toBool() ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), option.fontMetrics.height()) + 6);
    return size;
}
