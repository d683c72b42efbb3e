// The client pick: the clients the caller looked up; a pick gives the client's name, and a pick on an empty
// list closes the dialog.
#pragma once

#include "masterdata/PickResults.h"
#include "records/ui/ListPickDialog.h"

class TJclientsel_frm : public ListPickOf<PickedClient> {
    Q_OBJECT
public:
    explicit TJclientsel_frm(Dataset& listed, QWidget* parent = nullptr);
};
