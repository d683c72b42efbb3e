// The payment list: the bills of the current account from the period's first day on.
#pragma once

#include "bills/ui/BillListWindow.h"

class TJpaybill_frm : public BillListWindow {
    Q_OBJECT
public:
    TJpaybill_frm(AppContext& context, BillLookups& lookups, QWidget* parent = nullptr);
};
