#include "ledgers/ui/Jcashcountlist.h"

#include "data/Dataset.h"
#include "data/Jdm.h"
#include "ledgers/CashCount.h"
#include "ledgers/ui/Jcashcount.h"
#include "ledgers/ui/Jcashdenom.h"
#include "report/ReportComponent.h"
#include "widgets/AppContext.h"
#include "widgets/DataGrid.h"
#include "widgets/MdiChildren.h"
#include "widgets/Prompt.h"

#include <QDialog>
#include <QToolButton>

namespace {
const QString Lines = QStringLiteral("SELECT * FROM Tcashcountline WHERE Fcountid = ? ORDER BY Fid");

// The Fid of the current count; 0 while the list is empty.
qint64 currentId(const Dataset& counts) {
    return counts.currentRow() < 0 ? 0 : counts.currentValue(QStringLiteral("Fid")).toLongLong();
}

RecordList countList() {
    RecordList l;
    l.dataset = QStringLiteral("Tcashcount");
    l.title = QStringLiteral("现金盘点记录");
    l.grid = QStringLiteral("cashcountgrid");
    l.columns = {{QStringLiteral("Fdate"), 90},     {QStringLiteral("Faccnumb"), 80},
                 {QStringLiteral("Faccname"), 120}, {QStringLiteral("Fbook"), 100},
                 {QStringLiteral("Fcount"), 100},   {QStringLiteral("Fdiff"), 100},
                 {QStringLiteral("Freason"), 160},  {QStringLiteral("Fcashier"), 70},
                 {QStringLiteral("Fwitness"), 70},  {QStringLiteral("Fchief"), 70}};
    l.toolbar = {{ListAction::Revise, ListButton::own(QStringLiteral("delbtn"), QStringLiteral("删除"))},
                 {ListAction::Preview, ListAction::Print},
                 {ListButton::own(QStringLiteral("denombtn"), QStringLiteral("面值设置"))},
                 {ListAction::Exit}};
    l.reportTemplate = CashCounts::TemplateFile;
    l.reportName = CashCounts::ReportName;
    return l;
}
} // namespace

TJcashcountlist_frm::TJcashcountlist_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(countList(), context, parent)
    , m_lines(context.jdm.makeDataset(QStringLiteral("Tcashcountline"))) {
    setObjectName(QStringLiteral("Jcashcountlist_frm"));
    m_linesRegistration = context.rep.registerDataset(CashCounts::LinesName, m_lines.get());
    QToolButton* remove = ownButton(QStringLiteral("delbtn"));
    remove->setIcon(makeIcon(IconKind::Delete));
    onClickWithRows(remove, records(), [this] { deleteCurrent(); });
    QToolButton* denominations = ownButton(QStringLiteral("denombtn"));
    denominations->setIcon(makeIcon(IconKind::Text));
    connect(denominations, &QToolButton::clicked, this, [this] {
        MdiChildren::openFrom(*this, TJcashdenom_frm::staticMetaObject,
                              [this] { return new TJcashdenom_frm(this->context()); });
    });
    connect(grid(), &DataGrid::currentSourceRowChanged, this, [this] { followCurrentCount(); });
    connect(&records(), &QAbstractItemModel::modelReset, this, [this] { followCurrentCount(); });
    followCurrentCount();
}

TJcashcountlist_frm::~TJcashcountlist_frm() {
    m_linesRegistration.end();
}

void TJcashcountlist_frm::followCurrentCount() {
    m_lines->close();
    m_lines->setStatement(Lines, {currentId(records())});
    m_lines->open();
}

std::unique_ptr<QDialog> TJcashcountlist_frm::createEntry(EntryMode) {
    std::optional<CashCount> count = CashCounts::load(context().jdm.db(), currentId(records()));
    if (!count)
        return nullptr;
    return std::make_unique<TJcashcount_frm>(context().jdm.db(), *count, context().prompt, this);
}

void TJcashcountlist_frm::deleteCurrent() {
    if (context().prompt.confirm(QStringLiteral("系统提示：真的要删除吗？")))
        CashCounts::remove(context().jdm.db(), currentId(records()));
}
