// The account list pick: the accounts in number order; a pick gives the account's number.
#pragma once

#include "masterdata/PickResults.h"
#include "records/ui/ListPickDialog.h"

class TJaccque_frm : public ListPickOf<ListedAccNumb> {
    Q_OBJECT
public:
    explicit TJaccque_frm(Dataset& listed, QWidget* parent = nullptr);
};
