#include "report/ui/DesignCanvas.h"

#include "report/PageRenderer.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr double HandlePx = 7;
const QColor Selection(0, 120, 215);
} // namespace

DesignCanvas::DesignCanvas(DesignerDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("报表设计区"));
    connect(&document, &DesignerDocument::changed, this, [this] {
        updateSize();
        update();
    });
    connect(&document, &DesignerDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    reloadBackground();
    updateSize();
}

void DesignCanvas::reloadBackground() {
    const ReportTemplate& r = m_document.report();
    m_background =
        r.page.backgroundImage.isEmpty() ? QImage() : QImage(r.resolvePath(r.page.backgroundImage));
    update();
}

void DesignCanvas::setTextShown(std::function<ShownText(const ReportItem&, BandKind)> shown) {
    m_textShown = std::move(shown);
    update();
}

ShownText DesignCanvas::textOf(const ItemRef& ref) const {
    const ReportItem* item = const_cast<DesignerDocument&>(m_document).item(ref);
    if (!item)
        return {};
    return m_textShown && item->kind == ItemKind::Text ? m_textShown(*item, ref.band) : ShownText{item->text};
}

void DesignCanvas::setZoom(double zoom) {
    m_zoom = qBound(0.25, zoom, 6.0);
    updateSize();
    emit zoomChanged(m_zoom);
}

double DesignCanvas::pxPerMm() const {
    return logicalDpiX() / 25.4 * m_zoom;
}

double DesignCanvas::contentHeightMm() const {
    const ReportTemplate& r = m_document.report();
    double h = r.page.margins.top() + r.page.margins.bottom();
    for (const ReportBand& b : r.bands)
        h += b.height;
    return qMax(h, r.page.paperSize().height());
}

void DesignCanvas::updateSize() {
    const double s = pxPerMm();
    setFixedSize(int(m_document.report().page.paperSize().width() * s) + 2 * Pad,
                 int(contentHeightMm() * s) + 2 * Pad);
    update();
}

double DesignCanvas::bandTop(BandKind kind) const {
    const ReportTemplate& r = m_document.report();
    double y = r.page.margins.top();
    for (const ReportBand& b : r.bands) {
        if (b.kind == kind)
            return y;
        y += b.height;
    }
    return y;
}

QPointF DesignCanvas::toMm(const QPointF& px) const {
    return (px - QPointF(Pad, Pad)) / pxPerMm();
}

QRectF DesignCanvas::itemRect(const ItemRef& ref) const {
    const ReportItem* item = const_cast<DesignerDocument&>(m_document).item(ref);
    if (!item)
        return {};
    const double s = pxPerMm();
    const QPointF origin(m_document.report().page.margins.left(), bandTop(ref.band));
    const QRectF mm = item->rect.normalized().translated(origin);
    return QRectF(Pad + mm.x() * s, Pad + mm.y() * s, mm.width() * s, mm.height() * s);
}

QRectF DesignCanvas::resizeHandle(const ItemRef& ref) const {
    const QRectF r = itemRect(ref);
    return QRectF(r.right() - HandlePx / 2, r.bottom() - HandlePx / 2, HandlePx, HandlePx);
}

std::optional<ItemRef> DesignCanvas::itemAt(const QPointF& px) const {
    const ReportTemplate& r = m_document.report();
    for (int b = int(r.bands.size()) - 1; b >= 0; --b) {
        for (int i = int(r.bands[b].items.size()) - 1; i >= 0; --i) {
            const ItemRef ref{r.bands[b].kind, i};
            if (itemRect(ref).adjusted(-3, -3, 3, 3).contains(px))
                return ref;
        }
    }
    return std::nullopt;
}

std::optional<BandKind> DesignCanvas::bandAt(double yMm) const {
    for (const ReportBand& b : m_document.report().bands) {
        const double top = bandTop(b.kind);
        if (yMm >= top && yMm < top + b.height)
            return b.kind;
    }
    return std::nullopt;
}

std::optional<BandKind> DesignCanvas::bandEdgeAt(const QPointF& px) const {
    const double s = pxPerMm();
    for (const ReportBand& b : m_document.report().bands) {
        const double edge = Pad + (bandTop(b.kind) + b.height) * s;
        if (qAbs(px.y() - edge) <= 3)
            return b.kind;
    }
    return std::nullopt;
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const ReportTemplate& r = m_document.report();
    const double s = pxPerMm();
    const QSizeF paperMm = r.page.paperSize();
    const QRectF paper(Pad, Pad, paperMm.width() * s, contentHeightMm() * s);
    p.fillRect(paper, Qt::white);
    if (!m_background.isNull()) {
        // A scan larger than the form (the scanner's whole bed) is cut at the paper's edge.
        const QRectF mm = r.page.backgroundRect(m_background.size());
        p.save();
        p.setClipRect(paper);
        p.drawImage(QRectF(Pad + mm.x() * s, Pad + mm.y() * s, mm.width() * s, mm.height() * s),
                    m_background);
        p.restore();
    }

    // The grid, in the snapping step, shown once it is at least 4 pixels wide.
    const double grid = m_document.gridMm() * (m_document.gridMm() * s < 4 ? 5 : 1);
    p.setPen(QPen(QColor(0, 0, 0, 28), 0));
    for (double x = 0; x <= paperMm.width(); x += grid)
        p.drawLine(QPointF(Pad + x * s, paper.top()), QPointF(Pad + x * s, paper.bottom()));
    for (double y = 0; y <= contentHeightMm(); y += grid)
        p.drawLine(QPointF(paper.left(), Pad + y * s), QPointF(paper.right(), Pad + y * s));

    // Margins, and each band with its caption.
    p.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    const QRectF content(Pad + r.page.margins.left() * s, Pad,
                         (paperMm.width() - r.page.margins.left() - r.page.margins.right()) * s,
                         paper.height());
    p.drawLine(content.topLeft(), content.bottomLeft());
    p.drawLine(content.topRight(), content.bottomRight());
    QFont captionFont = font();
    captionFont.setPointSizeF(8);
    for (const ReportBand& b : r.bands) {
        const double top = Pad + bandTop(b.kind) * s;
        const double bottom = top + b.height * s;
        const bool current = b.kind == m_document.currentBand();
        p.fillRect(QRectF(content.left(), top, content.width(), bottom - top),
                   current ? QColor(0, 120, 215, 14) : QColor(0, 0, 0, 0));
        p.setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
        p.drawLine(QPointF(paper.left(), bottom), QPointF(paper.right(), bottom));
        p.setFont(captionFont);
        p.setPen(current ? Selection : QColor(120, 120, 120));
        QString caption = bandCaption(b.kind);
        if (!b.dataset.isEmpty())
            caption += QStringLiteral("：") + b.dataset;
        p.drawText(QRectF(content.left() + 2, bottom - 14, content.width() - 4, 13),
                   Qt::AlignRight | Qt::AlignBottom, caption);
    }

    // Items, drawn as the renderer draws them, their texts as the window wants them shown.
    for (const ReportBand& b : r.bands) {
        for (int i = 0; i < b.items.size(); ++i) {
            ReportItem item = b.items[i];
            item.rect.translate(r.page.margins.left(), bandTop(b.kind));
            p.save();
            p.translate(Pad, Pad);
            QImage image;
            if (item.kind == ItemKind::Image)
                image = QImage(r.resolvePath(item.imageFile));
            const ShownText shown = textOf({b.kind, i});
            item.shrinkToFit = item.shrinkToFit || shown.placeholder;
            paintItem(p, item, shown.text, s, &image);
            p.restore();
            if (item.kind == ItemKind::Text && item.borders == Border::None) {
                p.setPen(QPen(QColor(0, 0, 0, 40), 0, Qt::DotLine));
                p.drawRect(itemRect({b.kind, i}));
            }
        }
    }

    for (const ItemRef& ref : m_document.selection()) {
        p.setPen(QPen(Selection, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(itemRect(ref).adjusted(-1, -1, 1, 1));
        p.fillRect(resizeHandle(ref), Selection);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    m_pressMm = toMm(pos);
    const QList<ItemRef>& selected = m_document.selection();
    if (selected.size() == 1 && resizeHandle(selected.first()).contains(pos)) {
        m_drag = Drag::Resize;
    } else if (const auto hit = itemAt(pos)) {
        QList<ItemRef> selection = selected;
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
            if (selection.contains(*hit))
                selection.removeAll(*hit);
            else
                selection << *hit;
            m_document.select(selection);
            return;
        }
        if (!selection.contains(*hit))
            m_document.select({*hit});
        m_drag = Drag::Move;
    } else if (const auto edge = bandEdgeAt(pos)) {
        m_drag = Drag::BandHeight;
        m_dragBand = *edge;
        m_startBandHeight = m_document.report().band(*edge)->height;
    } else {
        if (const auto band = bandAt(m_pressMm.y()))
            m_document.setCurrentBand(*band);
        m_document.select({});
        return;
    }
    m_startRects.clear();
    for (const ItemRef& ref : m_document.selection())
        m_startRects << m_document.item(ref)->rect;
    m_document.beginChange();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (m_drag == Drag::None) {
        const QList<ItemRef>& selected = m_document.selection();
        if (selected.size() == 1 && resizeHandle(selected.first()).contains(pos))
            setCursor(Qt::SizeFDiagCursor);
        else if (bandEdgeAt(pos) && !itemAt(pos))
            setCursor(Qt::SizeVerCursor);
        else
            setCursor(itemAt(pos) ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF delta = toMm(pos) - m_pressMm;
    if (m_drag == Drag::BandHeight) {
        m_document.report().band(m_dragBand)->height =
            qMax(1.0, m_document.snap(m_startBandHeight + delta.y()));
    } else {
        const QList<ItemRef>& selected = m_document.selection();
        // The first item snaps to the grid; the others keep their distance to it.
        const QRectF first = m_startRects.value(0);
        for (int i = 0; i < selected.size() && i < m_startRects.size(); ++i) {
            ReportItem* item = m_document.item(selected[i]);
            QRectF rect = m_startRects[i];
            if (m_drag == Drag::Move) {
                const QPointF to(m_document.snap(first.x() + delta.x()),
                                 m_document.snap(first.y() + delta.y()));
                rect.translate(to - first.topLeft());
            } else {
                rect.setWidth(m_document.snap(first.right() + delta.x()) - rect.left());
                rect.setHeight(m_document.snap(first.bottom() + delta.y()) - rect.top());
                if (item->kind != ItemKind::Line)
                    rect.setSize(rect.size().expandedTo(QSizeF(0.5, 0.5)));
            }
            item->rect = rect;
        }
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*) {
    if (m_drag == Drag::None)
        return;
    const Drag drag = m_drag;
    m_drag = Drag::None;
    m_document.endChange(drag == Drag::Move     ? QStringLiteral("移动项目")
                         : drag == Drag::Resize ? QStringLiteral("调整大小")
                                                : QStringLiteral("区域高度"));
    updateSize();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const auto hit = itemAt(event->position()); hit && m_document.item(*hit)->kind == ItemKind::Text)
        emit editTextRequested();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    // Arrows move by 1 mm, with Ctrl by 0.1 mm; with Shift they resize.
    const double step = event->modifiers() & Qt::ControlModifier ? 0.1 : 1.0;
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        m_document.deleteSelection();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (resize)
        m_document.nudge(0, 0, dx, dy);
    else
        m_document.nudge(dx, dy, 0, 0);
}

bool DesignCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const auto hit = itemAt(help->pos());
    const ReportItem* item = hit ? m_document.item(*hit) : nullptr;
    if (item && item->kind == ItemKind::Text && !item->text.isEmpty())
        QToolTip::showText(help->globalPos(), item->text, this);
    else
        QToolTip::hideText();
    return true;
}
