#include "masterdata/ui/Jbankbill.h"

#include "bills/BankFormTemplates.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "masterdata/BankBillRules.h"
#include "masterdata/ui/Jbankbillar.h"
#include "report/ReportError.h"
#include "widgets/AppContext.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

namespace {
std::unique_ptr<Dataset> withoutRows(TJdm& jdm, const QString& name, const BillQuery& none) {
    std::unique_ptr<Dataset> d = jdm.makeDataset(name);
    d->setStatement(none.sql, none.params);
    d->open();
    return d;
}
} // namespace

TJbankbill_frm::TJbankbill_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(BankBillRules::list(), context, parent)
    , m_accounts(withoutRows(context.jdm, QStringLiteral("Tpaybank"), BankFormTemplates::none()))
    , m_payments(withoutRows(context.jdm, QStringLiteral("Tpaybill"), BillQueries::none())) {
    setObjectName(QStringLiteral("Jbankbill_frm"));
}

TJbankbill_frm::~TJbankbill_frm() = default;

std::unique_ptr<QDialog> TJbankbill_frm::createEntry(EntryMode mode) {
    return std::make_unique<TJbankbillar_frm>(records(), mode, context(), this);
}

void TJbankbill_frm::design() {
    try {
        if (const Verdict refusal =
                BankBillRules::design(context().billRep, records(), {m_accounts.get(), m_payments.get()},
                                      context().platform.programFolder()))
            context().prompt.message(refusal->message);
    } catch (const ReportError& e) {
        context().prompt.error(e.message());
    }
}
