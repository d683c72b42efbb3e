#include "widgets/TickBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

void paintTickBox(QPainter& painter, const QRect& box, Qt::CheckState state, const QPalette& palette,
                  bool enabled) {
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor text = palette.color(group, QPalette::Text);
    const int side = qMin(box.width(), box.height()) - 1;
    const QRectF frame(box.center().x() - side / 2.0 + 0.5, box.center().y() - side / 2.0 + 0.5, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 1));
    painter.setBrush(palette.color(group, QPalette::Base));
    painter.drawRoundedRect(frame, 2, 2);
    if (state == Qt::Checked) {
        QPainterPath tick;
        tick.moveTo(frame.left() + side * 0.22, frame.top() + side * 0.52);
        tick.lineTo(frame.left() + side * 0.42, frame.top() + side * 0.74);
        tick.lineTo(frame.left() + side * 0.80, frame.top() + side * 0.26);
        painter.setPen(QPen(text, qMax(1.5, side / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else if (state == Qt::PartiallyChecked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        painter.drawRect(frame.adjusted(side * 0.28, side * 0.28, -side * 0.28, -side * 0.28));
    }
    painter.restore();
}
