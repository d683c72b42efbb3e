// The payment details ("付款明细"): payments over a range of dates.
#pragma once

#include "ledgers/ui/BillDetailsWindow.h"

class TJpaydet_frm : public BillDetailsWindow {
    Q_OBJECT
public:
    explicit TJpaydet_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<BillDetailsQueryDialog> createQuery() override;
};
