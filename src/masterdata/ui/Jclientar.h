// The entry dialog of the clients, from whom the cashier receives money: adds one after another, or revises
// the list's current one.
#pragma once

#include "records/ui/RecordEntryDialog.h"

class TJclientar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJclientar_frm(Dataset& records, EntryMode mode, Prompt& prompt, QWidget* parent = nullptr);
};
