// The bank pick: the organization's own bank accounts; a pick gives the bank and its account number.
#pragma once

#include "masterdata/PickResults.h"
#include "records/ui/ListPickDialog.h"

class TJbansel_frm : public ListPickOf<PickedBank> {
    Q_OBJECT
public:
    explicit TJbansel_frm(Dataset& listed, QWidget* parent = nullptr);
};
