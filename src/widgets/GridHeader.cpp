#include "widgets/GridHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const bool filtered = m_filtered.contains(logicalIndex);
    if (!m_filterable.contains(logicalIndex) || (!filtered && m_hovered != logicalIndex))
        return;
    const QRect button = buttonRectIn(rect);
    painter->save();
    // The styled section leaves the painter clipped to its text.
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_hovered == logicalIndex)
        painter->fillRect(button, palette().color(QPalette::Midlight));
    // A funnel when the column is filtered, a plain drop-down arrow otherwise.
    const QPointF c = QRectF(button).center();
    QPainterPath path;
    if (filtered) {
        path.moveTo(c.x() - 5, c.y() - 4);
        path.lineTo(c.x() + 5, c.y() - 4);
        path.lineTo(c.x() + 1, c.y() + 1);
        path.lineTo(c.x() + 1, c.y() + 5);
        path.lineTo(c.x() - 1, c.y() + 4);
        path.lineTo(c.x() - 1, c.y() + 1);
    } else {
        path.moveTo(c.x() - 4, c.y() - 2);
        path.lineTo(c.x() + 4, c.y() - 2);
        path.lineTo(c.x(), c.y() + 2.5);
    }
    path.closeSubpath();
    painter->fillPath(path, filtered ? palette().color(QPalette::Highlight)
                                     : palette().color(QPalette::ButtonText));
    painter->restore();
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
