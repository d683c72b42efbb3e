#include "ledgers/ui/Jtempaccdet.h"

#include "books/AccountingPeriod.h"
#include "data/Jdm.h"
#include "ledgers/Journal.h"
#include "ledgers/ui/Jtempaccdetque.h"
#include "widgets/AppContext.h"

#include <QGroupBox>

namespace {
// The work table outlives the program; what it holds at start-up is an earlier run's journal
// (or one `tesvor-admin journal` built), which the window does not show as if it were asked for.
bool builtInThisRun = false;

RecordList journalList() {
    RecordList l;
    l.dataset = Journal::DatasetName;
    l.title = QStringLiteral("日记账");
    l.grid = QStringLiteral("accdetgrid");
    l.gridBox = QStringLiteral("gb");
    l.gridBoxCaption = QStringLiteral("当前账户");
    // The rows are in ledger order, which the running balance follows: no column sorts, filters
    // or groups.
    const QList<std::pair<const char*, int>> widths{
        {"Fyea", 40},  {"Fmon", 30},  {"Fday", 30},      {"Fnumb", 0},  {"Fvouc", 0},  {"Fdesc", 100},
        {"Fdebi", 91}, {"Fcred", 89}, {"Fdebicred", 30}, {"Fbala", 99}, {"Fname", 188}};
    for (const auto& [field, width] : widths)
        l.columns << ListColumn{QString::fromLatin1(field), width, false, false, false};
    l.toolbar = {{ListAction::Query},
                 {ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = Journal::TemplateFile;
    l.reportName = Journal::ReportName;
    return l;
}
} // namespace

TJtempaccdet_frm::TJtempaccdet_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(journalList(), context, parent) {
    setObjectName(QStringLiteral("Jtempaccdet_frm"));
    if (!builtInThisRun)
        records().close();
}

void TJtempaccdet_frm::query() {
    TJtempaccdetque_frm dialog(context(), this);
    dialog.exec();
    const std::optional<JournalRequest>& request = dialog.request();
    if (!request)
        return;
    Journal::build(context().jdm.db(), *request, AccountingPeriod::current(context().jdm.context()));
    builtInThisRun = true;
    records().open();
    gridBox()->setTitle(Journal::caption(*request));
}
