#include "widgets/grid/GridHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSortIndicatorShown(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(20);
    setDefaultAlignment(Qt::AlignCenter);
    setMouseTracking(true);
}

void GridHeader::setFilterMarks(const QSet<int>& filterable, const QSet<int>& filtered) {
    m_filterable = filterable;
    m_filtered = filtered;
    viewport()->update();
}

QRect GridHeader::buttonRectIn(const QRect& sectionRect) const {
    const int width = qMin(14, sectionRect.width() / 3);
    // At the left edge: the right one holds the sort arrow.
    return QRect(sectionRect.left() + 2, sectionRect.top() + 2, width, sectionRect.height() - 4);
}

QRect GridHeader::filterButtonRect(int logicalIndex) const {
    if (!m_filterable.contains(logicalIndex))
        return {};
    return buttonRectIn(QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height()));
}

int GridHeader::filterButtonAt(const QPoint& pos) const {
    const int logical = logicalIndexAt(pos);
    return logical >= 0 && filterButtonRect(logical).contains(pos) ? logical : -1;
}

// The style's own sort mark is a small triangle much like a drop-down button's; the header draws
// its arrow itself so the two never look alike.
void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->sortIndicator = QStyleOptionHeader::None;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->save();
    // The styled section leaves the painter clipped to its text.
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing);
    if (isSortIndicatorShown() && logicalIndex == sortIndicatorSection())
        paintSortArrow(painter, rect);
    paintFilterButton(painter, rect, logicalIndex);
    painter->restore();
}

// An arrow with a shaft at the right edge, in the highlight colour: up while ascending.
void GridHeader::paintSortArrow(QPainter* painter, const QRect& sectionRect) const {
    const QPointF c(sectionRect.right() - 9, QRectF(sectionRect).center().y());
    const qreal tip = sortIndicatorOrder() == Qt::AscendingOrder ? -5 : 5;
    QPainterPath head;
    head.moveTo(c.x(), c.y() + tip);
    head.lineTo(c.x() - 4, c.y() + tip * 0.2);
    head.lineTo(c.x() + 4, c.y() + tip * 0.2);
    head.closeSubpath();
    const QColor colour = palette().color(QPalette::Highlight);
    painter->fillPath(head, colour);
    painter->setPen(QPen(colour, 2));
    painter->drawLine(QPointF(c.x(), c.y() + tip * 0.2), QPointF(c.x(), c.y() - tip));
}

// A funnel in a small button at the left edge, shown while the mouse is over the column and
// always on a filtered column, where it is filled.
void GridHeader::paintFilterButton(QPainter* painter, const QRect& sectionRect, int logicalIndex) const {
    const bool filtered = m_filtered.contains(logicalIndex);
    const bool hovered = m_hovered == logicalIndex;
    if (!m_filterable.contains(logicalIndex) || (!filtered && !hovered))
        return;
    const QRectF button = QRectF(buttonRectIn(sectionRect)).adjusted(0.5, 2.5, -0.5, -2.5);
    if (hovered) {
        painter->setPen(palette().color(QPalette::Light));
        painter->setBrush(palette().color(QPalette::Midlight));
        painter->drawRoundedRect(button, 2, 2);
    }
    const QPointF c = button.center();
    QPainterPath funnel;
    funnel.moveTo(c.x() - 4.5, c.y() - 4);
    funnel.lineTo(c.x() + 4.5, c.y() - 4);
    funnel.lineTo(c.x() + 1, c.y() + 0.5);
    funnel.lineTo(c.x() + 1, c.y() + 4.5);
    funnel.lineTo(c.x() - 1, c.y() + 3.5);
    funnel.lineTo(c.x() - 1, c.y() + 0.5);
    funnel.closeSubpath();
    if (filtered) {
        painter->fillPath(funnel, palette().color(QPalette::Highlight));
    } else {
        painter->setPen(QPen(palette().color(QPalette::ButtonText), 1.2));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(funnel);
    }
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
    const int logical = event->button() == Qt::LeftButton ? filterButtonAt(event->position().toPoint()) : -1;
    m_buttonPressed = logical >= 0;
    if (logical >= 0) {
        event->accept();
        emit filterButtonClicked(logical);
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
    // The press opened the filter; its release must not also sort the column.
    if (m_buttonPressed) {
        m_buttonPressed = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event) {
    const int logical = logicalIndexAt(event->position().toPoint());
    const int hovered = m_filterable.contains(logical) ? logical : -1;
    if (hovered != m_hovered) {
        m_hovered = hovered;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::leaveEvent(QEvent* event) {
    m_hovered = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}
