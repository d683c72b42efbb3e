#include "ledgers/ui/Jaccbal.h"

#include "books/AccountingPeriod.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "ledgers/FundReport.h"
#include "masterdata/ui/Picks.h"
#include "widgets/AppContext.h"

namespace {
// The report is read as it stands: no column sorts or groups, and only the account columns filter.
ListColumn fixed(const QString& field, int width, bool filtering = false) {
    return ListColumn{
        .field = field, .width = width, .grouping = false, .sorting = false, .filtering = filtering};
}

ListColumn amount(const QString& field) {
    ListColumn c = fixed(field, 90);
    c.sum = ColumnSum::Trimmed;
    return c;
}

RecordList fundReport() {
    RecordList l;
    l.dataset = FundReport::DatasetName;
    l.title = FundReport::ReportName;
    l.grid = QStringLiteral("accbalgrid");
    l.columns = {fixed(QStringLiteral("Fyea"), 40),           fixed(QStringLiteral("Fmon"), 30),
                 fixed(QStringLiteral("Faccnumb"), 80, true), fixed(QStringLiteral("Faccname"), 140, true),
                 amount(QStringLiteral("Fbegamou")),          amount(QStringLiteral("Frecamou")),
                 amount(QStringLiteral("Fpayamou")),          amount(QStringLiteral("Fteramou"))};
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
