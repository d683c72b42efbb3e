// A ruler in millimetres beside the designer's canvas, following its scrolling and zoom.
#pragma once

#include <QWidget>

class DesignCanvas;

class Ruler : public QWidget {
    Q_OBJECT
public:
    Ruler(Qt::Orientation orientation, DesignCanvas* canvas, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    DesignCanvas* m_canvas;
};
