// The description pick: the common descriptions the caller looked up; a pick gives the text.
#pragma once

#include "masterdata/PickResults.h"
#include "records/ui/ListPickDialog.h"

class TJdescsel_frm : public ListPickOf<PickedDesc> {
    Q_OBJECT
public:
    explicit TJdescsel_frm(Dataset& listed, QWidget* parent = nullptr);
};
