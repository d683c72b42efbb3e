// The account entry dialog: adds accounts one after another, or revises the list's current one.
#pragma once

#include "records/ui/RecordEntryDialog.h"

class TJaccountar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJaccountar_frm(Dataset& accounts, EntryMode mode, Prompt& prompt, QWidget* parent = nullptr);
};
