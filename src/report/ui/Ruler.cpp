#include "report/ui/Ruler.h"

#include "report/ui/DesignCanvas.h"

#include <QPainter>

namespace {
constexpr int Thickness = 22;
}

Ruler::Ruler(Qt::Orientation orientation, DesignCanvas* canvas, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_canvas(canvas) {
    if (orientation == Qt::Horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
}

void Ruler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
    p.setPen(QColor(90, 90, 90));
    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    const bool horizontal = m_orientation == Qt::Horizontal;
    // Where the paper's edge is, in this ruler's coordinates.
    const QPoint origin = m_canvas->mapTo(window(), QPoint(DesignCanvas::Pad, DesignCanvas::Pad)) -
                          mapTo(window(), QPoint(0, 0));
    const double zero = horizontal ? origin.x() : origin.y();
    const double s = m_canvas->pxPerMm();
    const int length = horizontal ? width() : height();
    const int firstMm = int(-zero / s) - 1;
    const int lastMm = int((length - zero) / s) + 1;
    const int every = s < 2 ? 5 : 1; // ticks at least 2 px apart
    for (int mm = firstMm - firstMm % every; mm <= lastMm; mm += every) {
        const double at = zero + mm * s;
        const int tick = mm % 10 == 0 ? Thickness - 4 : mm % 5 == 0 ? 8 : 4;
        if (horizontal)
            p.drawLine(QPointF(at, Thickness), QPointF(at, Thickness - tick));
        else
            p.drawLine(QPointF(Thickness, at), QPointF(Thickness - tick, at));
        if (mm % 10 == 0) {
            const QString label = QString::number(mm);
            if (horizontal)
                p.drawText(QPointF(at + 2, 9), label);
            else
                p.drawText(QRectF(0, at + 1, Thickness - 6, 10), Qt::AlignRight | Qt::AlignTop, label);
        }
    }
    p.drawLine(horizontal ? QLine(0, Thickness - 1, width(), Thickness - 1)
                          : QLine(Thickness - 1, 0, Thickness - 1, height()));
}
