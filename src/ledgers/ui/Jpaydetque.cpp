#include "ledgers/ui/Jpaydetque.h"

TJpaydetque_frm::TJpaydetque_frm(AppContext& context, QWidget* parent)
    : BillDetailsQueryDialog(DetailTwins::of(BillKind::Payment), context, parent) {
    setObjectName(QStringLiteral("Jpaydetque_frm"));
}
