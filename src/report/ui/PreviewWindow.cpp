#include "report/ui/PreviewWindow.h"

#include "report/ExportName.h"
#include "report/PaperOutput.h"
#include "report/PreviewFit.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "report/ReportSeams.h"
#include "report/ui/PageSetupDialog.h"
#include "report/ui/PageView.h"
#include "report/ui/ScreenRoom.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QList<int> ZoomPresets{50, 75, 100, 125, 150, 200, 300};
const QString FitWidth = QStringLiteral("页宽");
const QString FitPage = QStringLiteral("整页");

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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setProperty("textOnly", true); // the skin keeps such toolbars one line high
    layout->addWidget(toolbar);
    m_zoomBox = new QComboBox(toolbar);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    m_zoomBox->setAccessibleName(QStringLiteral("缩放比例"));
    m_zoomBox->setToolTip(QStringLiteral("缩放比例：选一项，或输入百分数后按回车"));
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->setCompleter(nullptr); // a typed "1" means 1 %, not the first preset
    for (int percent : ZoomPresets)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent));
    m_zoomBox->addItems({FitWidth, FitPage});
    m_zoomBox->setMinimumContentsLength(5);
    QList<PreviewButton> offered = settings.previewButtons;
    if (!offered.contains(PreviewButton::ExportPdf))
        offered << PreviewButton::ExportPdf;
    for (const ButtonText& b : buttonTexts()) {
        if (!offered.contains(b.button))
            continue;
        if (b.button == PreviewButton::First)
            toolbar->addWidget(m_zoomBox);
        if (b.button == PreviewButton::PageSize || b.button == PreviewButton::First ||
            b.button == PreviewButton::ExportPdf)
            toolbar->addSeparator();
        QAction* a = toolbar->addAction(QString::fromUtf8(b.text));
        a->setShortcut(b.key);
        a->setObjectName(QStringLiteral("preview_%1").arg(int(b.button)));
        m_actions.insert(b.button, a);
    }
    if (!offered.contains(PreviewButton::First))
        toolbar->addWidget(m_zoomBox);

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
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { zoomChosen(m_zoomBox->itemText(index)); });
    connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { zoomChosen(m_zoomBox->currentText()); });

    setZoom(settings.zoomPercent / 100.0);
    fitWindowToPage(toolbar, status);
    m_scroll->setFocus(); // the keys scroll the page; the zoom box is a click or Tab away
}

PreviewWindow::~PreviewWindow() {
    // The zoom box's line edit loses the focus while the dialog goes, and the combo box then
    // reports its text as chosen: this window must not hear it any more.
    m_zoomBox->disconnect(this);
    m_zoomBox->lineEdit()->disconnect(this);
}

QSizeF PreviewWindow::paperPx() const {
    return m_component.pages().page.paperSize() * (m_view->logicalDpiX() / 25.4);
}

void PreviewWindow::fitWindowToPage(const QWidget* toolbar, const QWidget* statusBar) {
    // Room around the page, so that its edge and shadow show against the background.
    constexpr int PageRoom = 16;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int frame = 2 * m_scroll->frameWidth();
    const QSize chrome(frame + scrollBar + 2 * PageRoom, toolbar->sizeHint().height() +
                                                             statusBar->sizeHint().height() + frame +
                                                             scrollBar + 2 * PageRoom);
    resize(PreviewFit::windowSize(m_view->size(), chrome, QSize(toolbar->sizeHint().width(), 360),
                                  screenRoom(parentWidget())));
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
    const QSizeF paper = paperPx();
    const QSize room = m_scroll->viewport()->size() - QSize(12, 12);
    setZoom(qMin(room.width() / paper.width(), room.height() / paper.height()));
}

void PreviewWindow::fitWidth() {
    // The vertical scroll bar the page will likely need takes its share of the width.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int room =
        m_scroll->viewport()->width() - 12 - (m_scroll->verticalScrollBar()->isVisible() ? 0 : scrollBar);
    setZoom(room / paperPx().width());
}

void PreviewWindow::zoomChosen(const QString& text) {
    if (text == FitWidth)
        fitWidth();
    else if (text == FitPage)
        fitPage();
    else if (const std::optional<int> percent = PreviewFit::parsePercent(text))
        setZoom(*percent / 100.0);
    else
        updateState();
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
    const QString caption = QStringLiteral("导出PDF");
    const QString name =
        proposedPdfName(reportTitle(m_component.pages(), m_component.fileName()), m_component.today());
    const QString path = m_component.seams().saveFileName(caption, QStringLiteral("pdf"),
                                                          QStringLiteral("PDF 文件 (*.pdf)"), name);
    if (path.isEmpty())
        return;
    run([&] {
        writePdf(m_component.pages(), path);
        m_component.seams().message(
            caption, QStringLiteral("系统提示：已导出PDF文件“%1”！").arg(QDir::toNativeSeparators(path)));
    });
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
    m_status->setText(QStringLiteral("第 %1 页 / 共 %2 页    %3")
                          .arg(count == 0 ? 0 : page + 1)
                          .arg(count)
                          .arg(PreviewFit::percentText(m_view->zoom())));
    // A preset is marked as current in the list; any other zoom is shown as typed text.
    const QString zoom = PreviewFit::percentText(m_view->zoom());
    const int preset = m_zoomBox->findText(zoom);
    if (preset >= 0)
        m_zoomBox->setCurrentIndex(preset);
    m_zoomBox->setEditText(zoom);
    for (PreviewButton b : {PreviewButton::First, PreviewButton::Previous})
        if (QAction* a = action(b))
            a->setEnabled(page > 0);
    for (PreviewButton b : {PreviewButton::Next, PreviewButton::Last})
        if (QAction* a = action(b))
            a->setEnabled(page < count - 1);
}
