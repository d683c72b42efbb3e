/*
 * Builds the lookup boxes: for clients, vendors and descriptions, a LookupEdit's button and its
 * leaving run a lookup from the pick functions, and a result that applies reaches a per-box
 * callback that fills the box or its neighbours. The account boxes take another path: their button
 * lists every account, and showAccountName adds a name lookup on the button and on leaving.
 */
#include "masterdata/ui/LookupBoxes.h"

#include "data/Jdm.h"
#include "masterdata/AccountPickRules.h"
#include "masterdata/ui/Picks.h"
#include "widgets/AppContext.h"
#include "widgets/LookupEdit.h"

namespace {
// The shape that pickClient, pickVender and pickDesc share, so one template can wire any of them.
template <typename Result>
using Lookup = LookupResult<Result> (*)(AppContext&, LookupTrigger, const QString&, QWidget*);

// Runs `lookUp` on the button and on leaving, and hands a result that applies to `apply`.
template <typename Result>
LookupEdit* lookupBox(AppContext& context, QWidget* parent, Lookup<Result> lookUp,
                      std::function<void(LookupEdit*, LookupTrigger, const std::optional<Result>&)> apply) {
    auto* box = new LookupEdit(parent);
    // The box's text is read when the lookup runs, not when the box is built; the lambda holds
    // `context` by reference, so the AppContext must outlive the box.
    auto run = [&context, box, lookUp, apply](LookupTrigger trigger) {
        const LookupResult<Result> result = lookUp(context, trigger, box->text(), box);
        if (result.applies)
            apply(box, trigger, result.picked);
    };
    // The box is the connections' context object, so they end with the box.
    QObject::connect(box, &LookupEdit::buttonClicked, box, [run] { run(LookupTrigger::Button); });
    QObject::connect(box, &LookupEdit::focusLeft, box, [run] { run(LookupTrigger::FocusLeft); });
    return box;
}

// Most boxes take the name of what was picked and keep their text when the pick was cancelled.
template <typename Result>
void showName(LookupEdit* box, LookupTrigger, const std::optional<Result>& picked) {
    // A pick with an empty name also leaves the text, so a row without a name does not blank the
    // box.
    if (picked && !picked->name.isEmpty())
        box->setText(picked->name);
}
} // namespace

LookupEdit* LookupBoxes::client(AppContext& context, QWidget* parent) {
    return lookupBox<PickedClient>(context, parent, pickClient, showName<PickedClient>);
}

LookupEdit* LookupBoxes::description(AppContext& context, QWidget* parent) {
    return lookupBox<PickedDesc>(context, parent, pickDesc, showName<PickedDesc>);
}

LookupEdit* LookupBoxes::vender(AppContext& context, QWidget* parent,
                                std::function<void(const std::optional<PickedVender>&)> apply) {
    // Box and trigger are dropped; the caller's callback receives only the pick and fills the
    // payee boxes itself.
    return lookupBox<PickedVender>(
        context, parent, pickVender,
        [apply](LookupEdit*, LookupTrigger, const std::optional<PickedVender>& picked) { apply(picked); });
}

LookupEdit* LookupBoxes::venderName(AppContext& context, QWidget* parent) {
    return lookupBox<PickedVender>(
        context, parent, pickVender,
        [](LookupEdit* box, LookupTrigger trigger, const std::optional<PickedVender>& picked) {
            // Leaving with several matches shows the pick, and a cancel there empties the box; a
            // cancel after the button goes to showName and keeps the text.
            if (!picked && trigger == LookupTrigger::FocusLeft)
                box->clear();
            else
                showName(box, trigger, picked);
        });
}

LookupEdit* LookupBoxes::account(AppContext& context, QWidget* parent) {
    auto* box = new LookupEdit(parent);
    // No focusLeft connection here, so leaving the box never looks anything up.
    QObject::connect(box, &LookupEdit::buttonClicked, box, [&context, box] {
        if (const std::optional<ListedAccNumb> listed = pickListedAccount(context, box))
            box->setText(listed->number);
    });
    return box;
}

void LookupBoxes::showAccountName(AppContext& context, LookupEdit* number, QLineEdit* name) {
    // Reads the number as it stands at each call; an empty number leaves the name unchanged.
    auto lookUpName = [&context, number, name] {
        if (!number->text().isEmpty())
            name->setText(AccountPickRules::nameOf(context.jdm.db(), number->text()));
    };
    QObject::connect(number, &LookupEdit::buttonClicked, number, [&context, number, lookUpName] {
        if (const std::optional<ListedAccNumb> listed = pickListedAccount(context, number)) {
            number->setText(listed->number);
            // Runs after setText so the name lookup sees the number just picked.
            lookUpName();
        }
    });
    // Leaving runs the same lookup, so a number typed by hand also gets its name.
    QObject::connect(number, &LookupEdit::focusLeft, number, lookUpName);
}

LookupEdit* LookupBoxes::accountWithName(AppContext& context, QWidget* parent, QLineEdit* name) {
    auto* box = new LookupEdit(parent);
    showAccountName(context, box, name);
    return box;
}
