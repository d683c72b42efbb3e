// The designer's drawing of the template: the paper with its bands stacked as on the first page,
// the items, the background and the grid; select, drag, resize and nudge items with the mouse and
// keyboard, drag a band's lower edge to change its height.
#pragma once

#include "report/DesignerDocument.h"

#include <QImage>

#include <QWidget>
#include <functional>

// A text item's text as the canvas shows it. A placeholder stands for a value of another length,
// so it is shrunk to fit its box.
struct ShownText {
    QString text;
    bool placeholder = false;
};

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int Pad = 24; // pixels around the paper

    DesignCanvas(DesignerDocument& document, QWidget* parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    double pxPerMm() const;
    // The top of each band in mm from the paper's top edge.
    double bandTop(BandKind kind) const;
    // Where an item is on the canvas, in pixels.
    QRectF itemRect(const ItemRef& ref) const;
    void reloadBackground();
    // The background image's size in pixels; empty when there is none or it cannot be read.
    QSize backgroundSize() const { return m_background.size(); }
    // What a text item shows instead of its own text: placeholders, or with "显示数据" the values
    // over the current rows.
    void setTextShown(std::function<ShownText(const ReportItem&, BandKind)> shown);
    // What the text item shows on the canvas now.
    ShownText textOf(const ItemRef& ref) const;

signals:
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override; // an item's hint: what it says in the template

signals:
    void editTextRequested();

private:
    enum class Drag { None, Move, Resize, BandHeight };

    void updateSize();
    QPointF toMm(const QPointF& px) const; // paper coordinates
    std::optional<ItemRef> itemAt(const QPointF& px) const;
    std::optional<BandKind> bandAt(double yMm) const;
    std::optional<BandKind> bandEdgeAt(const QPointF& px) const;
    QRectF resizeHandle(const ItemRef& ref) const;
    double contentHeightMm() const;

    DesignerDocument& m_document;
    std::function<ShownText(const ReportItem&, BandKind)> m_textShown;
    double m_zoom = 1.0;
    QImage m_background;
    Drag m_drag = Drag::None;
    QPointF m_pressMm;
    QList<QRectF> m_startRects;
    BandKind m_dragBand = BandKind::Title;
    double m_startBandHeight = 0;
};
