/*
 * Paints and drives the grid's tree view over a GridRowModel. drawRow splits rows in two:
 * QTreeView paints data rows, which are then ruled with grid lines, while drawGroupRow paints a
 * group row entirely as one band with an arrow, a bold label and sums under their columns. The key
 * and mouse handlers ask the model's groupOf whether the current or clicked row is a group row.
 * Group rows expand and collapse, while data rows turn Enter and double-clicks into signals.
 * Painting and hit testing take the arrow's box from the same groupArrowRect.
 */
#include "widgets/grid/GridView.h"

#include "widgets/grid/GridRowModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

GridView::GridView(GridRowModel* model, QWidget* parent)
    : QTreeView(parent)
    , m_model(model) {
    setModel(model);
    // Rows are read-only and selected whole, one at a time; apart from groups the rows are flat,
    // so no root decoration is drawn.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    // The view never sorts by itself; the row order comes from the model.
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QColor GridView::gridLineColor() const {
    const QColor base = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    // Five parts background to one part text: a white base with black text gives (255*5+0)/6 = 212
    // per channel, a light grey.
    const auto mix = [](int a, int b) { return (a * 5 + b) / 6; };
    return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()),
                  mix(base.blue(), text.blue()));
}

int GridView::firstColumnX() const {
    // The viewport x of the column shown first, which after the user moves columns may not be
    // logical column 0; 0 when there are no columns.
    return header()->count() > 0 ? header()->sectionViewportPosition(header()->logicalIndex(0)) : 0;
}

QRect GridView::groupArrowRect(const QRect& rowRect) const {
    // A square of at most 16 pixels, centred vertically: a 24-pixel row gives 16 pixels at y+4, a
    // 12-pixel row gives 12 pixels at y+0.
    const int size = qMin(rowRect.height(), 16);
    return QRect(firstColumnX() + 4, rowRect.y() + (rowRect.height() - size) / 2, size, size);
}

void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    // Group rows skip the base painting entirely and are drawn as one band across the columns.
    if (m_model->groupOf(index) >= 0) {
        drawGroupRow(painter, option, index);
        return;
    }
    QTreeView::drawRow(painter, option, index);
    // The lines span the whole viewport width rather than option.rect, so the bottom rule runs on
    // past the last column.
    drawGridLines(painter, QRect(0, option.rect.y(), viewport()->width(), option.rect.height()));
}

void GridView::drawGridLines(QPainter* painter, const QRect& rowRect) const {
    painter->save();
    painter->setPen(gridLineColor());
    painter->drawLine(rowRect.left(), rowRect.bottom(), rowRect.right(), rowRect.bottom());
    // Walking the visual order through logicalIndex makes the rules follow moved columns; each
    // rule sits on the last pixel of its section.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        const int right = header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        painter->drawLine(right, rowRect.top(), right, rowRect.bottom());
    }
    painter->restore();
}

void GridView::drawGroupRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QRect rowRect(0, option.rect.y(), viewport()->width(), option.rect.height());
    const bool selected = selectionModel()->isSelected(index);
    // Without focus the selection takes the inactive highlight, as the base view's rows do.
    const QPalette::ColorGroup colorGroup = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->fillRect(rowRect, selected ? palette().color(colorGroup, QPalette::Highlight)
                                        : palette().color(QPalette::Button));
    painter->setPen(gridLineColor());
    painter->drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
    const QColor textColor = selected ? palette().color(colorGroup, QPalette::HighlightedText)
                                      : palette().color(QPalette::ButtonText);

    QStyleOption arrow;
    // The arrow is drawn 3 pixels inside its box on each side, 10 pixels in a 16-pixel box, while
    // a click anywhere in the full box still toggles.
    arrow.rect = groupArrowRect(rowRect).adjusted(3, 3, -3, -3);
    arrow.palette = palette();
    // Recolouring ButtonText makes the style draw the arrow in the label's colour, whether or not
    // the row is selected.
    arrow.palette.setColor(QPalette::ButtonText, textColor);
    arrow.state = QStyle::State_Enabled;
    style()->drawPrimitive(isExpanded(index) ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight,
                           &arrow, painter, this);

    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(textColor);

    // The sums sit under their columns; the label takes the room left of the first of them.
    const int labelLeft = groupArrowRect(rowRect).right() + 6;
    int labelRight = rowRect.right() - 4;
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        const QString sum = index.siblingAtColumn(logical).data().toString();
        // Column 0 holds the label, so its text is not drawn as a sum; an empty text marks a
        // column without a sum.
        if (logical == 0 || sum.isEmpty())
            continue;
        const QRect cell(header()->sectionViewportPosition(logical), rowRect.y(),
                         header()->sectionSize(logical), rowRect.height());
        painter->drawText(cell.adjusted(4, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, sum);
        // Only sum cells that start right of the label's left edge narrow the label; the leftmost
        // of them sets its right edge, 6 pixels short.
        if (cell.left() > labelLeft)
            labelRight = qMin(labelRight, cell.left() - 6);
    }
    // qMax keeps the width from going negative when a sum column starts just past the arrow; the
    // label then elides to nothing.
    const QRect labelRect(labelLeft, rowRect.y(), qMax(0, labelRight - labelLeft), rowRect.height());
    const QString label = painter->fontMetrics().elidedText(m_model->groupLabel(m_model->groupOf(index)),
                                                            Qt::ElideRight, labelRect.width());
    painter->drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, label);

    // The base drawRow is skipped for group rows, so the focus frame it would paint is drawn here.
    if (index == currentIndex() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rowRect.adjusted(0, 0, -1, -1);
        focus.backgroundColor = palette().color(colorGroup, QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int key = event->key();
    // The event is accepted and not passed on: Enter toggles a group row and, on a data row, only
    // emits enterPressed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_model->groupOf(current) >= 0)
            setExpanded(current, !isExpanded(current));
        else
            emit enterPressed();
        event->accept();
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        // Without a current index the menu is for the first visual column; the point is the
        // bottom-left of the current cell, mapped to global coordinates.
        emit columnMenuRequested(current.isValid() ? current.column() : header()->logicalIndex(0),
                                 viewport()->mapToGlobal(visualRect(current).bottomLeft()));
        event->accept();
        return;
    }
    // The last row of a source that fetches in batches is the last row of all, not of the batch.
    if (key == Qt::Key_End)
        m_model->fetchAll();
    QTreeView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left press inside the arrow's box toggles; a press elsewhere on a group row goes to
    // the base view, which selects the row.
    if (m_model->groupOf(index) >= 0 && event->button() == Qt::LeftButton &&
        groupArrowRect(visualRect(index)).contains(event->position().toPoint())) {
        // The row becomes current first, so keys and the focus frame carry on from the group that
        // was toggled.
        setCurrentIndex(index);
        setExpanded(index, !isExpanded(index));
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Double-clicks on data rows are taken here and never reach the base view, so they select
    // without expanding anything.
    if (event->button() == Qt::LeftButton && m_model->groupOf(index) < 0) {
        event->accept();
        emit rowDoubleClicked();
        return;
    }
    // Group rows fall through to QTreeView, which expands or collapses them because
    // expandsOnDoubleClick is on.
    QTreeView::mouseDoubleClickEvent(event);
}
