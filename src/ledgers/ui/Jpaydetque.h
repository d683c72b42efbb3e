// The query dialog of the payment details.
#pragma once

#include "ledgers/ui/BillDetailsQueryDialog.h"

class TJpaydetque_frm : public BillDetailsQueryDialog {
    Q_OBJECT
public:
    explicit TJpaydetque_frm(AppContext& context, QWidget* parent = nullptr);
};
