// The query dialog of the receipt details.
#pragma once

#include "ledgers/ui/BillDetailsQueryDialog.h"

class TJrecdetque_frm : public BillDetailsQueryDialog {
    Q_OBJECT
public:
    explicit TJrecdetque_frm(AppContext& context, QWidget* parent = nullptr);
};
