// The vendor pick: the vendors the caller looked up; a pick gives the six payee texts.
#pragma once

#include "masterdata/PickResults.h"
#include "records/ui/ListPickDialog.h"

class TJvendersel_frm : public ListPickOf<PickedVender> {
    Q_OBJECT
public:
    explicit TJvendersel_frm(Dataset& listed, QWidget* parent = nullptr);
};
