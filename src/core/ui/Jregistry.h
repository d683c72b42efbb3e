// The organization profile: the organization's name, short name, province and city, which the
// status bar, the payment entry and every report show.
#pragma once

#include "records/ui/RecordEntryDialog.h"

#include <optional>

struct AppContext;

class TJregistry_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    // Revises the organization's one record in `corp` (open), or adds it when there is none.
    TJregistry_frm(Dataset& corp, Prompt& prompt, QWidget* parent = nullptr);

protected:
    void saved() override;
};

// Shows the profile over the organization's record; the name saved, or nothing when cancelled.
std::optional<QString> editProfile(AppContext& context, QWidget* parent);
