#include "ledgers/ui/Jpaydet.h"

#include "ledgers/ui/Jpaydetque.h"

TJpaydet_frm::TJpaydet_frm(AppContext& context, QWidget* parent)
    : BillDetailsWindow(DetailTwins::of(BillKind::Payment), context, parent) {
    setObjectName(QStringLiteral("Jpaydet_frm"));
}

std::unique_ptr<BillDetailsQueryDialog> TJpaydet_frm::createQuery() {
    return std::make_unique<TJpaydetque_frm>(context(), this);
}
