#include "records/ui/RecordListWindow.h"

#include "audit/AuditedWrite.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "export/ui/GridExport.h"
#include "records/ui/DescribedColumns.h"
#include "report/ReportComponent.h"
#include "widgets/AppContext.h"
#include "widgets/DataGrid.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

RecordListWindow::RecordListWindow(RecordList described, AppContext& context, QWidget* parent)
    : ListWindow(described.title, parent)
    , m_described(std::move(described))
    , m_context(context)
    , m_records(context.jdm.makeDataset(m_described.dataset)) {
    if (!m_described.statement.isEmpty())
        m_records->setStatement(m_described.statement, m_described.parameters);
    m_records->open();
    placeGrid();
    showDescribedColumns(*m_grid, m_described.columns);
    m_grid->setRowIndicatorVisible(m_described.rowIndicator);
    setDoubleClickRevises(m_described.doubleClickRevises);
    for (int g = 0; g < m_described.toolbar.size(); ++g) {
        if (g > 0)
            addSeparator();
        for (const ListButton& button : m_described.toolbar[g])
            addAction(button);
    }
    if (!m_described.reportName.isEmpty())
        m_reportRegistration = m_context.rep.registerDataset(m_described.reportName, m_records.get());
}

RecordListWindow::~RecordListWindow() = default;

void RecordListWindow::placeGrid() {
    if (m_described.gridBox.isEmpty()) {
        m_grid = addGrid(*m_records, m_described.grid);
        return;
    }
    m_grid = makeGrid(*m_records, m_described.grid);
    auto* view = new QWidget(this);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(4, 4, 4, 4);
    m_gridBox = new QGroupBox(m_described.gridBoxCaption, view);
    m_gridBox->setObjectName(m_described.gridBox);
    auto* inBox = new QVBoxLayout(m_gridBox);
    inBox->addWidget(m_grid);
    layout->addWidget(m_gridBox);
    setView(view);
    setFocusProxy(m_grid);
}

void RecordListWindow::addAction(const ListButton& button) {
    switch (button.action) {
    case ListAction::Query:
        connect(addButton(QStringLiteral("quebtn"), QStringLiteral("查询"), IconKind::Query,
                          QKeySequence(Qt::Key_F12)),
                &QToolButton::clicked, this, [this] { query(); });
        return;
    case ListAction::Add:
        connect(addButton(QStringLiteral("addbtn"), QStringLiteral("新增"), IconKind::Add),
                &QToolButton::clicked, this, [this] { openEntry(EntryMode::Add); });
        return;
    case ListAction::Revise:
        onClickWithRows(addButton(QStringLiteral("modbtn"), QStringLiteral("修改"), IconKind::Edit),
                        *m_records, [this] { openEntry(EntryMode::Revise); });
        return;
    case ListAction::Delete:
        onClickWithRows(addButton(QStringLiteral("delbtn"), QStringLiteral("删除"), IconKind::Delete),
                        *m_records, [this] { deleteCurrent(); });
        return;
    case ListAction::Export:
        onClickWithRows(addButton(QStringLiteral("expbtn"), QStringLiteral("导出"), IconKind::Export),
                        *m_records, [this] { exportGrid(*m_grid, m_context.prompt); });
        return;
    case ListAction::Preview:
        onClickWithRows(addButton(QStringLiteral("prebtn"), QStringLiteral("预览"), IconKind::Preview),
                        *m_records, [this] {
                            m_context.rep.prepare();
                            m_context.rep.preview();
                        });
        return;
    case ListAction::Print:
        onClickWithRows(addButton(QStringLiteral("pribtn"), QStringLiteral("打印"), IconKind::Print),
                        *m_records, [this] { m_context.rep.print(); });
        return;
    case ListAction::Design:
        onClickWithRows(addButton(QStringLiteral("desbtn"), QStringLiteral("设计"), IconKind::Design),
                        *m_records, [this] { design(); });
        return;
    case ListAction::Exit:
        addExitButton();
        return;
    case ListAction::Own:
        // The window connects it and gives it its icon; a plain button until then.
        addButton(button.objectName, button.text, IconKind::Text);
        return;
    }
}

QToolButton* RecordListWindow::ownButton(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}

std::unique_ptr<QDialog> RecordListWindow::createEntry(EntryMode) {
    return nullptr;
}

void RecordListWindow::openEntry(EntryMode mode) {
    if (std::unique_ptr<QDialog> dialog = createEntry(mode))
        dialog->exec();
}

void RecordListWindow::deleteCurrent() {
    if (m_described.deletionCheck) {
        if (const Verdict refusal = m_described.deletionCheck(m_context.jdm.db(), *m_records)) {
            m_context.prompt.message(refusal->message);
            return;
        }
    }
    if (m_context.prompt.confirm(QStringLiteral("系统提示：真的要删除吗？")))
        AuditedWrite::remove(*m_records, m_records->currentRow());
}

QString RecordListWindow::templatePath() const {
    return QDir(m_context.platform.programFolder())
        .filePath(QStringLiteral("report/") + m_described.reportTemplate);
}

void RecordListWindow::activated() {
    // `rep` is shared: each printing window puts its own template back when it becomes active.
    if (m_described.reportTemplate.isEmpty())
        return;
    m_context.rep.clear();
    if (QFileInfo::exists(templatePath()))
        m_context.rep.loadTemplate(templatePath());
}
