/*
 * The payment list: a `BillListWindow` fixed to payments.
 */
#include "bills/ui/Jpaybill.h"

TJpaybill_frm::TJpaybill_frm(AppContext& context, BillLookups& lookups, QWidget* parent)
    : BillListWindow(BillKind::Payment, context, lookups, parent) {}
