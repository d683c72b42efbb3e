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
// Wires an account number box to the read-only name box beside it: the button (or F12) lists every
// account and takes the number picked, and the name follows the number, looked up when a pick
// changes it or the focus leaves the box with text in it (empty for a number no account has; an
// empty box leaves the name as it is). Taking the name at once after a pick keeps a number picked
// with the mouse from being saved beside the name of the number before it.
void showAccountName(AppContext& context, LookupEdit* number, QLineEdit* name);
// A new account number box wired to `name` as showAccountName() does.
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
