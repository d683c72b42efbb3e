// The opening-balance entry dialog ("期初余额"): adds one account's balance after another, or
// revises the direction and balance of the list's current row.
#pragma once

#include "records/ui/RecordEntryDialog.h"

struct AppContext;

class TJsysiniar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJsysiniar_frm(AppContext& context, Dataset& openings, EntryMode mode, QWidget* parent = nullptr);
};
