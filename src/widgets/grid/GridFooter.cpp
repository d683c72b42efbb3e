/*
 * Paints a strip of sum cells under a tree view, one cell per logical column, lined up with that
 * column. Each cell's x position comes from the header's section position plus the offset of the
 * view's viewport inside this widget, so scrolling and moved columns carry over. The texts
 * callback is called again on every paint. The connections below repaint the strip whenever the
 * header's sections or the horizontal scroll position change.
 */
#include "widgets/grid/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

GridFooter::GridFooter(QTreeView* view, std::function<QHash<int, QString>()> texts, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("gridFooter"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* header = view->header();
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const {
    // The height is one text line plus 12 pixels; cellRect takes 2 pixels off the top and the
    // bottom for the sunken border.
    return QSize(100, fontMetrics().height() + 12);
}

int GridFooter::viewportLeft() const {
    // The viewport origin is mapped through global coordinates, so the result already includes the
    // view's frame and any widgets to the left of its viewport.
    return mapFromGlobal(m_view->viewport()->mapToGlobal(QPoint(0, 0))).x();
}

QRect GridFooter::cellRect(int logicalIndex) const {
    const QHeaderView* header = m_view->header();
    // sectionViewportPosition already subtracts the horizontal scroll, so a column scrolled partly
    // out of sight gets a negative or clipped x.
    return QRect(viewportLeft() + header->sectionViewportPosition(logicalIndex), 2,
                 header->sectionSize(logicalIndex), height() - 4);
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);

    // The clip keeps cells that are scrolled past the viewport's edges from painting over the
    // footer area outside the columns.
    painter.setClipRect(QRect(viewportLeft(), 0, m_view->viewport()->width(), height()));
    // Only the logical columns present in the hash get a cell; all others stay bare face.
    const QHash<int, QString> texts = m_texts();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        // The one- and two-pixel insets leave a gap between neighbouring cells.
        const QRect cell = cellRect(it.key()).adjusted(1, 0, -2, 0);
        painter.fillRect(cell, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Text));
        // A sum wider than its column is shortened with a visible "…", never silently cut to
        // digits that read as a smaller total.
        const QRect textRect = cell.adjusted(3, 0, -4, 0);
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter,
                         fontMetrics().elidedText(it.value(), Qt::ElideLeft, textRect.width()));
    }
}
