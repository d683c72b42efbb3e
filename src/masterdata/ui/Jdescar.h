// The entry dialog of common descriptions: adds one after another, or revises the current one.
#pragma once

#include "records/ui/RecordEntryDialog.h"

class TJdescar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJdescar_frm(Dataset& descriptions, EntryMode mode, Prompt& prompt, QWidget* parent = nullptr);
};
