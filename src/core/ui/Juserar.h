// The user dialog: a name and thirteen rights; adds users one after another, or revises the
// rights of the list's current user (never the name or the password).
#pragma once

#include "records/ui/RecordEntryDialog.h"

class TJuserar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJuserar_frm(Dataset& users, EntryMode mode, Prompt& prompt, QWidget* parent = nullptr);
};
