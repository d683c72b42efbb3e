// The receipt details ("收款明细"): receipts over a range of dates.
#pragma once

#include "ledgers/ui/BillDetailsWindow.h"

class TJrecdet_frm : public BillDetailsWindow {
    Q_OBJECT
public:
    explicit TJrecdet_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<BillDetailsQueryDialog> createQuery() override;
};
