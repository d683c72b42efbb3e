#include "report/PageRenderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

// Text keeps clear of its box; more so inside a drawn cell.
constexpr double PaddingMm = 0.3;
constexpr double CellPaddingMm = 1.0;
constexpr double MmPerPoint = 25.4 / 72;
const QString DefaultFont = QStringLiteral("WenQuanYi Micro Hei");

// A font whose glyphs measure `points` on paper whatever the device's resolution.
QFont fontFor(const ReportItem& item, double points, double pxPerMm, const QPaintDevice* device) {
    QFont font(item.fontFamily.isEmpty() ? DefaultFont : item.fontFamily);
    const double px = points * MmPerPoint * pxPerMm;
    font.setPointSizeF(qMax(0.5, px * 72.0 / device->logicalDpiY()));
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int alignmentFlags(const ReportItem& item) {
    int flags = item.align == HAlign::Left     ? Qt::AlignLeft
                : item.align == HAlign::Center ? Qt::AlignHCenter
                                               : Qt::AlignRight;
    flags |= item.valign == VAlign::Top      ? Qt::AlignTop
             : item.valign == VAlign::Middle ? Qt::AlignVCenter
                                             : Qt::AlignBottom;
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QString withFill(const ReportItem& item, const QString& text, const QFontMetricsF& metrics, double width) {
    const double fillWidth = metrics.horizontalAdvance(item.fillChar);
    if (fillWidth <= 0)
        return text;
    const int n = int((width - metrics.horizontalAdvance(text)) / fillWidth);
    if (n <= 0)
        return text;
    switch (item.align) {
    case HAlign::Left:
        return text + item.fillChar.repeated(n);
    case HAlign::Right:
        return item.fillChar.repeated(n) + text;
    case HAlign::Center:
        return item.fillChar.repeated(n / 2) + text + item.fillChar.repeated(n - n / 2);
    }
    return text;
}

void paintText(QPainter& painter, const ReportItem& item, const QString& text, const QRectF& box,
               double pxPerMm) {
    const double padding = (item.borders ? CellPaddingMm : PaddingMm) * pxPerMm;
    const QRectF inner = box.adjusted(padding, 0, -padding, 0);
    const int flags = alignmentFlags(item);
    double points = item.fontSize;
    QFont font = fontFor(item, points, pxPerMm, painter.device());
    if (item.shrinkToFit && !text.isEmpty()) {
        for (int step = 0; step < 40 && points > 2; ++step) {
            const QRectF needed = QFontMetricsF(font, painter.device()).boundingRect(inner, flags, text);
            if (needed.width() <= inner.width() + 0.5 && needed.height() <= inner.height() + 0.5)
                break;
            points *= 0.93;
            font = fontFor(item, points, pxPerMm, painter.device());
        }
    }
    painter.setFont(font);
    QString shown = text;
    if (!item.fillChar.isEmpty() && !item.wordWrap)
        shown = withFill(item, text, QFontMetricsF(font, painter.device()), inner.width());
    painter.drawText(inner, flags, shown);
}

void paintBorders(QPainter& painter, const ReportItem& item, const QRectF& box) {
    if (item.borders & Border::Left)
        painter.drawLine(box.topLeft(), box.bottomLeft());
    if (item.borders & Border::Top)
        painter.drawLine(box.topLeft(), box.topRight());
    if (item.borders & Border::Right)
        painter.drawLine(box.topRight(), box.bottomRight());
    if (item.borders & Border::Bottom)
        painter.drawLine(box.bottomLeft(), box.bottomRight());
}

// Lines every millimetre, stronger every 5 and 10 mm, numbered every 10 mm along the top and
// left edges: a test print laid over the form shows how far each box lies from where it should.
void paintMillimetreGrid(QPainter& painter, const QSizeF& paperMm, double pxPerMm) {
    const QColor fine(150, 190, 220), mid(90, 140, 190), strong(20, 70, 130);
    const int columns = int(paperMm.width());
    const int rows = int(paperMm.height());
    auto penFor = [&](int mm) {
        if (mm % 10 == 0)
            return QPen(strong, 0.15 * pxPerMm);
        return mm % 5 == 0 ? QPen(mid, 0.1 * pxPerMm) : QPen(fine, 0.05 * pxPerMm);
    };
    for (int x = 0; x <= columns; ++x) {
        painter.setPen(penFor(x));
        painter.drawLine(QPointF(x * pxPerMm, 0), QPointF(x * pxPerMm, paperMm.height() * pxPerMm));
    }
    for (int y = 0; y <= rows; ++y) {
        painter.setPen(penFor(y));
        painter.drawLine(QPointF(0, y * pxPerMm), QPointF(paperMm.width() * pxPerMm, y * pxPerMm));
    }
    ReportItem label;
    label.fontSize = 5;
    label.align = HAlign::Left;
    label.valign = VAlign::Top;
    painter.setPen(strong);
    painter.setFont(fontFor(label, label.fontSize, pxPerMm, painter.device()));
    const double lift = 2.2 * pxPerMm;
    for (int x = 10; x <= columns; x += 10)
        painter.drawText(QRectF((x + 0.3) * pxPerMm, 0.2 * pxPerMm, 8 * pxPerMm, lift),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(x));
    for (int y = 10; y <= rows; y += 10)
        painter.drawText(QRectF(0.3 * pxPerMm, (y + 0.2) * pxPerMm, 8 * pxPerMm, lift),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(y));
}

// The box each text or picture of the data goes into, dashed, so it can be told from the form's
// own lines.
void paintDataBox(QPainter& painter, const ReportItem& item, double pxPerMm) {
    if (item.guide || (item.kind != ItemKind::Text && item.kind != ItemKind::Image))
        return;
    QPen pen(QColor(200, 30, 60), 0.1 * pxPerMm, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF mm = item.rect.normalized();
    painter.drawRect(QRectF(mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm));
}

} // namespace

void paintItem(QPainter& painter, const ReportItem& item, const QString& text, double pxPerMm,
               const QImage* image) {
    const QRectF box(item.rect.x() * pxPerMm, item.rect.y() * pxPerMm, item.rect.width() * pxPerMm,
                     item.rect.height() * pxPerMm);
    const QColor ink = item.guide ? QColor(0, 90, 160) : QColor(Qt::black);
    QPen pen(ink, qMax(0.0, item.lineWidth * pxPerMm));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (item.kind) {
    case ItemKind::Text:
        paintBorders(painter, item, box);
        painter.setPen(ink);
        paintText(painter, item, text, box, pxPerMm);
        break;
    case ItemKind::Line:
        painter.drawLine(box.topLeft(), box.bottomRight());
        break;
    case ItemKind::Rect:
        painter.drawRect(box);
        break;
    case ItemKind::Image:
        if (image && !image->isNull()) {
            const QSizeF size = QSizeF(image->size()).scaled(box.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(box.topLeft(), size), *image);
        }
        break;
    }
}

void renderPage(QPainter& painter, const PreparedReport& report, int page, double pxPerMm,
                RenderTarget target) {
    if (page < 0 || page >= report.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (target != RenderTarget::Screen)
        painter.translate(report.page.printOffset * pxPerMm);
    if (target == RenderTarget::Screen && !report.background.isNull()) {
        const QRectF mm = report.page.backgroundRect(report.background.size());
        painter.drawImage(QRectF(mm.topLeft() * pxPerMm, mm.size() * pxPerMm), report.background);
    }
    if (target == RenderTarget::TestPrint) {
        paintMillimetreGrid(painter, report.page.paperSize(), pxPerMm);
        for (const PlacedItem& placed : report.pages[page].items)
            paintDataBox(painter, placed.item, pxPerMm);
    }
    const bool showGuides = target != RenderTarget::Paper;
    for (const PlacedItem& placed : report.pages[page].items) {
        if (placed.item.guide && !showGuides)
            continue;
        const auto image = report.images.constFind(placed.item.imageFile);
        paintItem(painter, placed.item, placed.text, pxPerMm,
                  image == report.images.constEnd() ? nullptr : &*image);
    }
    painter.restore();
}
