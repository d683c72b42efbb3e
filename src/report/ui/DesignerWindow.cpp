#include "report/ui/DesignerWindow.h"

#include "data/ReportDataSource.h"
#include "report/ExpressionPlaceholder.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "report/ReportSeams.h"
#include "report/ReportValue.h"
#include "report/ui/DesignCanvas.h"
#include "report/ui/PageSetupDialog.h"
#include "report/ui/PropertyPanel.h"
#include "report/ui/Ruler.h"
#include "report/ui/ScreenRoom.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <numeric>

DesignerWindow::DesignerWindow(ReportComponent& component, QWidget* parent)
    : QDialog(parent)
    , m_component(component)
    , m_original(component.reportTemplate())
    , m_document(component.reportTemplate()) {
    setWindowTitle(component.settings().designerTitle);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(QSize(1400, 900).boundedTo(screenRoom(parent)));

    QStringList datasetNames;
    for (const auto& entry : component.datasets())
        datasetNames << entry.first;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Two rows: editing above, layout and output below.
    QToolBar* toolbars[2];
    for (QToolBar*& bar : toolbars) {
        bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->setProperty("textOnly", true); // the skin keeps such toolbars one line high
        layout->addWidget(bar);
    }

    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);

    auto* work = new QWidget(splitter);
    auto* grid = new QGridLayout(work);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* scroll = new QScrollArea(work);
    scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new DesignCanvas(m_document, scroll);
    scroll->setWidget(m_canvas);
    auto* top = new Ruler(Qt::Horizontal, m_canvas, work);
    auto* left = new Ruler(Qt::Vertical, m_canvas, work);
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(scroll, 1, 1);
    for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, top, qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::valueChanged, left, qOverload<>(&QWidget::update));
    }
    connect(m_canvas, &DesignCanvas::zoomChanged, top, qOverload<>(&QWidget::update));
    connect(m_canvas, &DesignCanvas::zoomChanged, left, qOverload<>(&QWidget::update));

    auto* tabs = new QTabWidget(splitter);
    auto* propertyScroll = new QScrollArea(tabs);
    propertyScroll->setWidgetResizable(true);
    m_properties = new PropertyPanel(m_document, datasetNames, propertyScroll);
    propertyScroll->setWidget(m_properties);
    tabs->addTab(propertyScroll, QStringLiteral("属性"));
    m_datasets = new QTreeWidget(tabs);
    tabs->addTab(m_datasets, QStringLiteral("数据集"));
    auto* functionPage = new QWidget(tabs);
    auto* functionLayout = new QVBoxLayout(functionPage);
    m_functions = new QTreeWidget(functionPage);
    m_functionHelp = new QLabel(functionPage);
    m_functionHelp->setWordWrap(true);
    m_functionHelp->setMinimumHeight(60);
    m_functionHelp->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    functionLayout->addWidget(m_functions, 1);
    functionLayout->addWidget(m_functionHelp);
    tabs->addTab(functionPage, QStringLiteral("函数"));
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({1000, 400});

    buildToolbars(toolbars[0], toolbars[1]);
    buildDatasetTree();
    buildFunctionTree();
    connect(m_canvas, &DesignCanvas::editTextRequested, this, [this] {
        m_properties->textEdit()->setFocus();
        m_properties->textEdit()->selectAll();
    });
    connect(&m_document, &DesignerDocument::selectionChanged, this, &DesignerWindow::updateActions);
    connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, &DesignerWindow::updateActions);
    m_canvas->setTextShown(
        [this](const ReportItem& item, BandKind band) { return shownText(item, band, false); });
    updateActions();
    m_canvas->setFocus();
}

QAction* DesignerWindow::action(const QString& text) const {
    for (QAction* a : m_actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

void DesignerWindow::buildToolbars(QToolBar* editing, QToolBar* layout) {
    QToolBar* bar = editing;
    auto add = [&](const QString& text, QKeySequence key, auto slot) {
        QAction* a = bar->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        m_actions << a;
        return a;
    };
    DesignerDocument& d = m_document;
    add(QStringLiteral("保存"), QKeySequence::Save, [this] { save(); });
    add(QStringLiteral("另存为"), QKeySequence::SaveAs, [this] {
        try {
            if (m_component.saveTemplateAs())
                saved();
        } catch (const ReportError& e) {
            m_component.seams().warning(QStringLiteral("警告"), e.message());
        }
    });
    bar->addSeparator();
    add(QStringLiteral("撤销"), QKeySequence::Undo, [&d] { d.undoStack().undo(); });
    add(QStringLiteral("重做"), QKeySequence::Redo, [&d] { d.undoStack().redo(); });
    bar->addSeparator();
    add(QStringLiteral("文本"), {}, [&d] { d.addItem(ItemKind::Text); });
    add(QStringLiteral("线条"), {}, [&d] { d.addItem(ItemKind::Line); });
    add(QStringLiteral("矩形"), {}, [&d] { d.addItem(ItemKind::Rect); });
    add(QStringLiteral("图片"), {}, [this] {
        const QString file = m_component.seams().openFileName(
            QStringLiteral("选择图片"), QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
        if (file.isEmpty())
            return;
        const ItemRef ref = m_document.addItem(ItemKind::Image);
        ReportItem item = *m_document.item(ref);
        const QString folder = m_document.report().folder;
        item.imageFile = !folder.isEmpty() && QFileInfo(file).absolutePath() == QDir(folder).absolutePath()
                             ? QFileInfo(file).fileName()
                             : file;
        m_document.setItem(ref, item);
    });
    bar->addSeparator();
    add(QStringLiteral("复制"), QKeySequence::Copy, [&d] { d.copySelection(); });
    add(QStringLiteral("粘贴"), QKeySequence::Paste, [&d] { d.paste(); });
    add(QStringLiteral("删除"), {}, [&d] { d.deleteSelection(); });
    bar = layout;
    add(QStringLiteral("左对齐"), {}, [&d] { d.align(Alignment::Left); });
    add(QStringLiteral("右对齐"), {}, [&d] { d.align(Alignment::Right); });
    add(QStringLiteral("顶端对齐"), {}, [&d] { d.align(Alignment::Top); });
    add(QStringLiteral("底端对齐"), {}, [&d] { d.align(Alignment::Bottom); });
    add(QStringLiteral("等宽"), {}, [&d] { d.align(Alignment::SameWidth); });
    add(QStringLiteral("等高"), {}, [&d] { d.align(Alignment::SameHeight); });
    bar->addSeparator();
    QAction* snap = add(QStringLiteral("对齐网格"), {}, [&d](bool on) { d.setSnapToGrid(on); });
    snap->setCheckable(true);
    snap->setChecked(d.snapToGrid());
    auto* gridSize = new QComboBox(bar);
    gridSize->setAccessibleName(QStringLiteral("网格间距"));
    const QList<double> sizes{0.5, 1, 2, 5};
    for (double s : sizes)
        gridSize->addItem(QStringLiteral("%1 mm").arg(s), s);
    gridSize->setCurrentIndex(1);
    connect(gridSize, &QComboBox::currentIndexChanged, this, [this, gridSize](int i) {
        m_document.setGridMm(gridSize->itemData(i).toDouble());
        m_canvas->update();
    });
    bar->addWidget(gridSize);
    QAction* data = add(QStringLiteral("显示数据"), {}, [this](bool on) {
        m_canvas->setTextShown(
            [this, on](const ReportItem& item, BandKind band) { return shownText(item, band, on); });
    });
    data->setCheckable(true);
    add(QStringLiteral("放大"), QKeySequence::ZoomIn, [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    add(QStringLiteral("缩小"), QKeySequence::ZoomOut,
        [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });
    bar->addSeparator();
    auto* bands = new QMenu(this);
    for (BandKind kind : allBandKinds()) {
        QAction* a = bands->addAction(bandCaption(kind));
        a->setCheckable(true);
        connect(bands, &QMenu::aboutToShow, a,
                [this, a, kind] { a->setChecked(m_document.report().band(kind)); });
        connect(a, &QAction::triggered, this, [this, kind](bool on) {
            if (!on) {
                m_document.removeBand(kind);
                return;
            }
            const QString dataset = kind == BandKind::Detail && !m_component.datasets().isEmpty()
                                        ? m_component.datasets().first().first
                                        : QString();
            m_document.addBand(kind, dataset);
        });
    }
    QAction* bandAction = add(QStringLiteral("区域"), {}, [] {});
    bandAction->setMenu(bands);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bandAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    add(QStringLiteral("页面设置"), {}, [this] { pageSetup(); });
    add(QStringLiteral("背景图片"), {}, [this] { chooseBackground(); });
    add(QStringLiteral("清除背景"), {}, [this] {
        PageSetup page = m_document.report().page;
        page.backgroundImage.clear();
        m_document.setPage(page);
        m_canvas->reloadBackground();
    });
    bar->addSeparator();
    add(QStringLiteral("预览"), {}, [this] { preview(); });
    add(QStringLiteral("测试打印"), {}, [this] { testPrint(); });
    bar->addSeparator();
    add(QStringLiteral("关闭"), {}, [this] { reject(); });
}

void DesignerWindow::buildDatasetTree() {
    m_datasets->setColumnCount(2);
    m_datasets->setHeaderLabels({QStringLiteral("字段"), QStringLiteral("标题")});
    m_datasets->setAccessibleName(QStringLiteral("数据集"));
    for (const auto& [name, source] : m_component.datasets()) {
        auto* top = new QTreeWidgetItem(m_datasets, {name});
        for (int i = 0; i < source->fieldCount(); ++i) {
            const FieldDef f = source->field(i);
            auto* child = new QTreeWidgetItem(top, {f.name, f.caption});
            child->setData(0, Qt::UserRole, QStringLiteral("[%1.%2]").arg(name, f.name));
        }
    }
    m_datasets->expandAll();
    m_datasets->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_datasets, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString text = item->data(0, Qt::UserRole).toString();
        if (!text.isEmpty())
            insertText(text);
    });
}

void DesignerWindow::buildFunctionTree() {
    m_functions->setColumnCount(2);
    m_functions->setHeaderLabels({QStringLiteral("函数"), QStringLiteral("参数")});
    m_functions->setAccessibleName(QStringLiteral("函数"));
    const FunctionTable& table = m_component.functions();
    for (const QString& group : table.groups()) {
        auto* top = new QTreeWidgetItem(m_functions, {group});
        for (const ReportFunction* f : table.functionsIn(group)) {
            auto* child = new QTreeWidgetItem(top, {f->name, f->parameters});
            child->setToolTip(0, f->description);
            child->setToolTip(1, f->description);
            child->setData(0, Qt::UserRole, f->description);
        }
    }
    m_functions->expandAll();
    m_functions->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_functions, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_functionHelp->setText(item && item->parent() ? QStringLiteral("%1(%2)\n%3")
                                                             .arg(item->text(0), item->text(1),
                                                                  item->data(0, Qt::UserRole).toString())
                                                       : QString());
    });
    connect(m_functions, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            insertText(QStringLiteral("{%1()}").arg(item->text(0)));
    });
}

ShownText DesignerWindow::sampleText(const ReportItem& item, BandKind band) const {
    return shownText(item, band, true);
}

QString DesignerWindow::fieldCaption(const QString& dataset, const QString& field) const {
    ReportDataSource* source = m_component.sources().value(dataset);
    const int index = source ? fieldIndex(*source, field) : -1;
    return index < 0 ? QString() : source->field(index).caption;
}

ShownText DesignerWindow::shownText(const ReportItem& item, BandKind band, bool withData) const {
    TextTemplate text;
    try {
        text = Expression::parseText(item.text);
    } catch (const ExpressionError&) {
        return {item.text};
    }
    const DataSources sources = m_component.sources();
    const ReportBand* detail = m_component.reportTemplate().band(BandKind::Detail);
    ReportDataSource* main = detail ? sources.value(detail->dataset) : nullptr;
    QList<int> rows(main ? main->reportRowCount() : 0);
    std::iota(rows.begin(), rows.end(), 0);
    EvalScope scope;
    scope.detailDataset = detail ? detail->dataset : QString();
    // The detail band shows the current row, or the first.
    if (band == BandKind::Detail && main && !rows.isEmpty())
        scope.detailRow = qMax(0, main->reportCurrentRow());
    scope.aggregateRows = &rows;
    scope.context = {1, 1, m_component.today()};
    const Evaluator evaluator(m_component.functions(), sources);
    // An expression has data when every dataset it reads has rows.
    auto hasData = [&sources](const ExprPtr& expression) {
        QList<const ExprNode*> calls, fields;
        Expression::collect(expression, calls, fields);
        for (const ExprNode* f : fields) {
            ReportDataSource* source = sources.value(f->dataset);
            if (!source || source->reportRowCount() == 0)
                return false;
        }
        return true;
    };
    const FieldCaption caption = [this](const QString& dataset, const QString& field) {
        return fieldCaption(dataset, field);
    };
    ShownText shown;
    for (const TextPart& part : text) {
        if (!part.expression) {
            shown.text += part.literal;
            continue;
        }
        if (withData && hasData(part.expression)) {
            try {
                evaluator.check(part.expression);
                shown.text += ReportValue::toText(evaluator.evaluate(part.expression, scope));
                continue;
            } catch (const ExpressionError&) {
                // an unknown name or an unsuitable value: its placeholder, the preview says why
            }
        }
        shown.text += ExpressionPlaceholder::of(part.expression, caption);
        shown.placeholder = true;
    }
    return shown;
}

void DesignerWindow::insertText(const QString& text) {
    const QList<ItemRef>& selection = m_document.selection();
    if (selection.size() == 1 && m_document.item(selection.first())->kind == ItemKind::Text) {
        ReportItem item = *m_document.item(selection.first());
        item.text += text;
        m_document.setItem(selection.first(), item);
        return;
    }
    m_document.addItem(ItemKind::Text, text);
}

bool DesignerWindow::save() {
    try {
        if (!m_component.saveTemplate())
            return false;
    } catch (const ReportError& e) {
        m_component.seams().warning(QStringLiteral("警告"), e.message());
        return false;
    }
    saved();
    return true;
}

void DesignerWindow::saved() {
    m_document.markSaved();
    // Closing without saving later goes back to what is in the file now.
    m_original = m_component.reportTemplate();
}

void DesignerWindow::reject() {
    if (m_document.isModified()) {
        switch (m_component.seams().askToSave(windowTitle(), QStringLiteral("报表模板已修改，要保存吗？"))) {
        case SaveChoice::Save:
            if (!save())
                return; // the save was cancelled or failed: the changes stay on screen
            break;
        case SaveChoice::Discard:
            m_component.reportTemplate() = m_original;
            break;
        case SaveChoice::Cancel:
            return;
        }
    }
    QDialog::reject();
}

void DesignerWindow::pageSetup() {
    PageSetupDialog dialog(m_document.report().page, m_canvas->backgroundSize(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_document.setPage(dialog.pageSetup());
}

void DesignerWindow::chooseBackground() {
    const QString file = m_component.seams().openFileName(QStringLiteral("选择背景图片"),
                                                          QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
    if (file.isEmpty())
        return;
    const QImage image(file);
    if (image.isNull()) {
        m_component.seams().warning(QStringLiteral("警告"), QStringLiteral("无法读取图片“%1”").arg(file));
        return;
    }
    PageSetup page = m_document.report().page;
    const QString folder = m_document.report().folder;
    page.backgroundImage = !folder.isEmpty() && QFileInfo(file).absolutePath() == QDir(folder).absolutePath()
                               ? QFileInfo(file).fileName()
                               : file;
    // True size by the resolution the scan carries; page setup shows the size and corrects it.
    constexpr double MetresPerInch = 0.0254;
    page.backgroundDpi = qRound(image.dotsPerMeterX() * MetresPerInch);
    m_document.setPage(page);
    m_canvas->reloadBackground();
}

void DesignerWindow::preview() {
    try {
        if (m_component.prepare())
            m_component.seams().showPreview(m_component);
    } catch (const ReportError& e) {
        m_component.seams().warning(QStringLiteral("警告"), e.message());
    }
}

void DesignerWindow::testPrint() {
    try {
        if (m_component.prepare())
            m_component.printPages(0, m_component.pages().pageCount() - 1, RenderTarget::TestPrint);
    } catch (const ReportError& e) {
        m_component.seams().warning(QStringLiteral("警告"), e.message());
    }
}

void DesignerWindow::updateActions() {
    const int selected = int(m_document.selection().size());
    for (const char* text : {"复制", "删除"})
        action(QString::fromUtf8(text))->setEnabled(selected > 0);
    for (const char* text : {"左对齐", "右对齐", "顶端对齐", "底端对齐", "等宽", "等高"})
        action(QString::fromUtf8(text))->setEnabled(selected > 1);
    action(QStringLiteral("撤销"))->setEnabled(m_document.undoStack().canUndo());
    action(QStringLiteral("重做"))->setEnabled(m_document.undoStack().canRedo());
}
