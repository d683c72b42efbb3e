// The pick dialogs as other windows call them: each shows its dialog over the rows the lookup
// rules select and returns what was picked once the dialog has closed.
#pragma once

#include "masterdata/LookupRules.h"
#include "masterdata/PickResults.h"

#include <optional>

struct AppContext;
class QWidget;

// What a lookup box's lookup came to. `applies` is false when the box keeps its text as typed
// (the focus left an empty box, or no row matched); otherwise `picked` holds the row picked or
// the one match taken, or nothing when the pick was cancelled.
template <typename Result> struct LookupResult {
    bool applies = false;
    std::optional<Result> picked;
};

// The client, vendor and description boxes: the button shows the pick over the rows found by a
// part of the name (descriptions: of the code), all rows when the box is empty; leaving the box
// looks a part of the number up and takes exactly one match without showing the pick.
LookupResult<PickedClient> pickClient(AppContext& context, LookupTrigger trigger, const QString& text,
                                      QWidget* parent);
LookupResult<PickedVender> pickVender(AppContext& context, LookupTrigger trigger, const QString& text,
                                      QWidget* parent);
LookupResult<PickedDesc> pickDesc(AppContext& context, LookupTrigger trigger, const QString& text,
                                  QWidget* parent);
// The account list over every account: the account boxes' button.
std::optional<ListedAccNumb> pickListedAccount(AppContext& context, QWidget* parent);
// The organization's bank accounts other than `accountNumber` (a transfer between own accounts).
std::optional<PickedBank> pickBank(AppContext& context, const QString& accountNumber, QWidget* parent);
// The account pick: a number typed or picked, with its name.
std::optional<PickedAccount> pickAccount(AppContext& context, QWidget* parent);
// The period pick, proposing the current accounting period.
std::optional<PickedPeriod> pickPeriod(AppContext& context, QWidget* parent);
