// The lookup boxes that the queries and the opening balances put on their dialogs: a LookupEdit
// whose ellipsis button (or F12) and leaving run the lookup of its kind and put what was found
// into the box.
#pragma once

#include "masterdata/PickResults.h"

#include <functional>
#include <optional>

struct AppContext;
class LookupEdit;
class QLineEdit;
class QWidget;

namespace LookupBoxes {
// A client picked or found replaces the text by the client's name.
LookupEdit* client(AppContext& context, QWidget* parent);
// A description picked or found replaces the text by the description.
LookupEdit* description(AppContext& context, QWidget* parent);
// An account picked from the list replaces the text by its number; leaving the box looks nothing up.
LookupEdit* account(AppContext& context, QWidget* parent);
// The same box, and leaving it with a number in it shows that account's name in `name` (emptied
// when no account has the number).
LookupEdit* accountWithName(AppContext& context, QWidget* parent, QLineEdit* name);
// The payee box: `apply` receives the vendor picked or found, or nothing when the pick was
// cancelled, and fills the payee boxes (this one among them); it is not called when the box keeps
// its text.
LookupEdit* vender(AppContext& context, QWidget* parent,
                   std::function<void(const std::optional<PickedVender>&)> apply);
// A vendor's name alone: a vendor picked or found replaces the text by its name; when leaving the
// box showed the pick and it was cancelled, the box is emptied.
LookupEdit* venderName(AppContext& context, QWidget* parent);
} // namespace LookupBoxes
