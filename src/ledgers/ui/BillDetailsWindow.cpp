#include "ledgers/ui/BillDetailsWindow.h"

#include "data/Dataset.h"
#include "data/Jdm.h"
#include "ledgers/ui/BillDetailsQueryDialog.h"
#include "widgets/AppContext.h"

namespace {
BillDetailFilter currentPeriod(const AppContext& context) {
    return {context.jdm.context().accStartDate, context.jdm.context().accEndDate, {}, {}};
}
} // namespace

BillDetailsWindow::BillDetailsWindow(const DetailTwin& twin, AppContext& context, QWidget* parent)
    : RecordListWindow(DetailTwins::list(twin, currentPeriod(context)), context, parent)
    , m_twin(twin) {}

void BillDetailsWindow::query() {
    // A cancelled query keeps the list as it is.
    const std::unique_ptr<BillDetailsQueryDialog> dialog = createQuery();
    dialog->exec();
    if (!dialog->filter())
        return;
    const BillQuery query = BillDetails::statement(m_twin.kind, *dialog->filter());
    records().setStatement(query.sql, query.params);
    records().open();
}
