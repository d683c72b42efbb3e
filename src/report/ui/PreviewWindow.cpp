#include "report/ui/PreviewWindow.h"

#include "report/PaperOutput.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "report/ReportSeams.h"
#include "report/ui/PageSetupDialog.h"
#include "report/ui/PageView.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct ButtonText {
    PreviewButton button;
    const char* text;
    QKeySequence key;
};

// Built on use: standard key sequences need the running application.
QList<ButtonText> buttonTexts() {
    return {
        {PreviewButton::PrintAll, "打印", QKeySequence::Print},
        {PreviewButton::PrintCurrentPage, "打印当前页", {}},
        {PreviewButton::PageSetup, "页面设置", {}},
        {PreviewButton::PageSize, "整页", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {PreviewButton::ZoomIn, "放大", QKeySequence::ZoomIn},
        {PreviewButton::ZoomOut, "缩小", QKeySequence::ZoomOut},
        {PreviewButton::First, "首页", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {PreviewButton::Previous, "上一页", QKeySequence(Qt::Key_PageUp)},
        {PreviewButton::Next, "下一页", QKeySequence(Qt::Key_PageDown)},
        {PreviewButton::Last, "末页", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {PreviewButton::ExportPdf, "导出PDF", {}},
        {PreviewButton::Close, "关闭", {}},
    };
}

} // namespace

PreviewWindow::PreviewWindow(ReportComponent& component, QWidget* parent)
    : QDialog(parent)
    , m_component(component) {
    const ReportSettings& settings = component.settings();
    setWindowTitle(settings.previewTitle);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 760);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolbar);
    QList<PreviewButton> offered = settings.previewButtons;
    if (!offered.contains(PreviewButton::ExportPdf))
        offered << PreviewButton::ExportPdf;
    for (const ButtonText& b : buttonTexts()) {
        if (!offered.contains(b.button))
            continue;
        if (b.button == PreviewButton::PageSize || b.button == PreviewButton::First ||
            b.button == PreviewButton::ExportPdf)
            toolbar->addSeparator();
        QAction* a = toolbar->addAction(QString::fromUtf8(b.text));
        a->setShortcut(b.key);
        a->setObjectName(QStringLiteral("preview_%1").arg(int(b.button)));
        m_actions.insert(b.button, a);
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_view->setReport(&component.pages());
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    m_status = new QLabel(this);
    auto* status = new QStatusBar(this);
    status->addWidget(m_status);
    layout->addWidget(status);

    auto on = [this](PreviewButton b, auto slot) {
        if (QAction* a = action(b))
            connect(a, &QAction::triggered, this, slot);
    };
    on(PreviewButton::PrintAll, [this] { run([this] { m_component.print(); }); });
    on(PreviewButton::PrintCurrentPage,
       [this] { run([this] { m_component.printPages(m_view->page(), m_view->page()); }); });
    on(PreviewButton::PageSetup, [this] { pageSetup(); });
    on(PreviewButton::Close, [this] { reject(); });
    on(PreviewButton::PageSize, [this] { fitPage(); });
    on(PreviewButton::ZoomIn, [this] { setZoom(m_view->zoom() * 1.25); });
    on(PreviewButton::ZoomOut, [this] { setZoom(m_view->zoom() / 1.25); });
    on(PreviewButton::First, [this] { showPage(0); });
    on(PreviewButton::Previous, [this] { showPage(m_view->page() - 1); });
    on(PreviewButton::Next, [this] { showPage(m_view->page() + 1); });
    on(PreviewButton::Last, [this] { showPage(m_component.pages().pageCount() - 1); });
    on(PreviewButton::ExportPdf, [this] { exportPdf(); });

    setZoom(settings.zoomPercent / 100.0);
}

void PreviewWindow::showPage(int page) {
    const int count = m_component.pages().pageCount();
    m_view->setPage(qBound(0, page, qMax(0, count - 1)));
    m_scroll->verticalScrollBar()->setValue(0);
    updateState();
}

void PreviewWindow::setZoom(double zoom) {
    m_view->setZoom(zoom);
    updateState();
}

void PreviewWindow::fitPage() {
    const QSizeF paper = m_component.pages().page.paperSize() * (m_view->logicalDpiX() / 25.4);
    const QSize room = m_scroll->viewport()->size() - QSize(12, 12);
    setZoom(qMin(room.width() / paper.width(), room.height() / paper.height()));
}

void PreviewWindow::pageSetup() {
    PageSetupDialog dialog(m_component.reportTemplate().page, m_component.pages().background.size(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_component.reportTemplate().page = dialog.pageSetup();
    run([this] { m_component.prepare(); });
    m_view->setReport(&m_component.pages());
    showPage(0);
}

void PreviewWindow::exportPdf() {
    const QString path = m_component.seams().saveFileName(QStringLiteral("导出PDF"), QStringLiteral("pdf"),
                                                          QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    run([&] { writePdf(m_component.pages(), path); });
}

void PreviewWindow::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const ReportError& e) {
        m_component.seams().warning(QStringLiteral("警告"), e.message());
    }
}

void PreviewWindow::updateState() {
    const int count = m_component.pages().pageCount();
    const int page = m_view->page();
    m_status->setText(QStringLiteral("第 %1 页 / 共 %2 页    %3%")
                          .arg(count == 0 ? 0 : page + 1)
                          .arg(count)
                          .arg(qRound(m_view->zoom() * 100)));
    for (PreviewButton b : {PreviewButton::First, PreviewButton::Previous})
        if (QAction* a = action(b))
            a->setEnabled(page > 0);
    for (PreviewButton b : {PreviewButton::Next, PreviewButton::Last})
        if (QAction* a = action(b))
            a->setEnabled(page < count - 1);
}
