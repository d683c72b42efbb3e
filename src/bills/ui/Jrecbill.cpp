/*
 * The receipt list: a `BillListWindow` fixed to receipts.
 */
#include "bills/ui/Jrecbill.h"

TJrecbill_frm::TJrecbill_frm(AppContext& context, BillLookups& lookups, QWidget* parent)
    : BillListWindow(BillKind::Receipt, context, lookups, parent) {}
