/*
 * Draws a narrow strip beside a tree view's viewport with an arrow at the vertical centre of the
 * view's current row. The viewport's top edge is mapped into this widget, so rows line up below
 * the header. The strip repaints on vertical scrolling, on expanding or collapsing, and on header
 * geometry changes.
 */
#include "widgets/grid/GridRowIndicator.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTreeView>

GridRowIndicator::GridRowIndicator(QTreeView* view, QWidget* parent)
    : QWidget(parent)
    , m_view(view) {
    setObjectName(QStringLiteral("gridRowIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    const auto repaint = qOverload<>(&QWidget::update);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(view, &QTreeView::expanded, this, repaint);
    connect(view, &QTreeView::collapsed, this, repaint);
    connect(view->header(), &QHeaderView::geometriesChanged, this, repaint);
}

QSize GridRowIndicator::sizeHint() const {
    return QSize(14, 100);
}

void GridRowIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(rect(), face);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(width() - 1, 0, width() - 1, height());

    // top is the viewport's upper edge in this widget's coordinates. The line just above it
    // continues the header's lower border across the strip.
    const int top = mapFromGlobal(m_view->viewport()->mapToGlobal(QPoint(0, 0))).y();
    painter.drawLine(0, top - 1, width(), top - 1);
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    const QRect row = m_view->visualRect(current);
    // If the current row is scrolled out of the viewport, or is under a collapsed parent, no arrow
    // is drawn.
    if (row.isEmpty() || row.bottom() < 0 || row.top() > m_view->viewport()->height())
        return;
    // visualRect is in viewport coordinates, so top shifts it into the strip. For example, with
    // top = 24 and a row centred at 10, the arrow points at y = 34.
    const int y = top + row.center().y();
    const int x = width() / 2 - 2;
    QPainterPath arrow;
    arrow.moveTo(x, y - 5);
    arrow.lineTo(x + 5, y);
    arrow.lineTo(x, y + 5);
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip stops the arrow of a half-visible row from reaching into the band beside the
    // header.
    painter.setClipRect(QRect(0, top, width(), m_view->viewport()->height()));
    painter.fillPath(arrow, palette().color(QPalette::ButtonText));
}
