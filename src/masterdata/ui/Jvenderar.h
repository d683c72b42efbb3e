// The entry dialog of the vendors, to whom the cashier pays: adds one after another, or revises the list's
// current one.
#pragma once

#include "records/ui/RecordEntryDialog.h"

class TJvenderar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJvenderar_frm(Dataset& records, EntryMode mode, Prompt& prompt, QWidget* parent = nullptr);
};
