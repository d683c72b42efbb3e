// The tick box of a grid's yes/no cell and of a filter's value list, drawn from the palette so it
// shows on a dark skin as on a light one: a framed box, ticked, empty or, partly ticked, a dot.
#pragma once

#include <Qt>

class QPainter;
class QPalette;
class QRect;

void paintTickBox(QPainter& painter, const QRect& box, Qt::CheckState state, const QPalette& palette,
                  bool enabled = true);
