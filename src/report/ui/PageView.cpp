#include "report/ui/PageView.h"

#include "report/PageRenderer.h"
#include "report/PreviewFit.h"

#include <QPainter>

namespace {
constexpr int Shadow = 4;
}

PageView::PageView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PageView::setReport(const PreparedReport* report) {
    m_report = report;
    m_page = 0;
    updateSize();
}

void PageView::setPage(int page) {
    m_page = page;
    update();
}

void PageView::setZoom(double zoom) {
    m_zoom = qBound(PreviewFit::MinPercent / 100.0, zoom, PreviewFit::MaxPercent / 100.0);
    updateSize();
}

double PageView::pxPerMm() const {
    return logicalDpiX() / 25.4 * m_zoom;
}

void PageView::updateSize() {
    const QSizeF paper = m_report ? m_report->page.paperSize() : QSizeF(210, 297);
    setFixedSize((paper * pxPerMm()).toSize() + QSize(Shadow, Shadow));
    update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_report)
        return;
    const QRectF paper(QPointF(0, 0), m_report->page.paperSize() * pxPerMm());
    painter.fillRect(paper.translated(Shadow, Shadow), QColor(0, 0, 0, 90));
    painter.fillRect(paper, Qt::white);
    renderPage(painter, *m_report, m_page, pxPerMm(), RenderTarget::Screen);
}
