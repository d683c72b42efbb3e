#include "ledgers/ui/Jaccbal.h"

#include "books/AccountingPeriod.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "ledgers/FundReport.h"
#include "masterdata/ui/Picks.h"
#include "widgets/AppContext.h"

namespace {
// The report is read as it stands (no column sorts or groups; only the account columns filter);
// its money columns show their trimmed sums.
ListColumn amount(const QString& field) {
    ListColumn c = ListColumn::fixed(field, 90);
    c.sum = ColumnSum::Trimmed;
    return c;
}

RecordList fundReport() {
    RecordList l;
    l.dataset = FundReport::DatasetName;
    l.title = FundReport::ReportName;
    l.grid = QStringLiteral("accbalgrid");
    l.columns = {ListColumn::fixed(QStringLiteral("Fyea"), 40),
                 ListColumn::fixed(QStringLiteral("Fmon"), 30),
                 ListColumn::fixed(QStringLiteral("Faccnumb"), 80, true),
                 ListColumn::fixed(QStringLiteral("Faccname"), 140, true),
                 amount(QStringLiteral("Fbegamou")),
                 amount(QStringLiteral("Frecamou")),
                 amount(QStringLiteral("Fpayamou")),
                 amount(QStringLiteral("Fteramou"))};
    l.toolbar = {{ListAction::Query},
                 {ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = FundReport::TemplateFile;
    l.reportName = FundReport::ReportName;
    return l;
}
} // namespace

TJaccbal_frm::TJaccbal_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(fundReport(), context, parent) {
    setObjectName(QStringLiteral("Jaccbal_frm"));
}

void TJaccbal_frm::query() {
    // A cancelled pick keeps the last report.
    const std::optional<PickedPeriod> month = pickPeriod(context(), this);
    if (!month)
        return;
    FundReport::build(context().jdm.db(), {month->year, month->month},
                      AccountingPeriod::current(context().jdm.context()));
    records().close();
    records().open();
}
