/*
 * Runs the pick dialogs: the lookup rules give a query, listedRows opens it as a dataset, and a
 * modal pick dialog over those rows returns its pick once closed. The client, vendor and
 * description lookups also handle leaving a box, where the row count decides whether to keep the
 * text, take the only row, or show the pick. The account and period picks build their dialogs from
 * the context instead of a query.
 */
#include "masterdata/ui/Picks.h"

#include "data/Database.h"
#include "data/Jdm.h"
#include "masterdata/ui/Jaccque.h"
#include "masterdata/ui/Jaccsel.h"
#include "masterdata/ui/Jbansel.h"
#include "masterdata/ui/Jclientsel.h"
#include "masterdata/ui/Jdescsel.h"
#include "masterdata/ui/Jtermsel.h"
#include "masterdata/ui/Jvendersel.h"
#include "widgets/AppContext.h"

namespace {
// The dataset is opened before it is returned, so its rows are ready for a dialog or a row count;
// the caller owns it.
std::unique_ptr<Dataset> listedRows(AppContext& context, const LookupQuery& query) {
    std::unique_ptr<Dataset> listed = context.jdm.makeDataset(query.dataset);
    listed->setStatement(query.sql, query.params);
    listed->open();
    return listed;
}

// exec() blocks until the dialog closes, so the pick read afterwards is final, and empty if the
// dialog was cancelled.
template <typename Dialog> std::optional<typename Dialog::Result> showPick(Dataset& listed, QWidget* parent) {
    Dialog dialog(listed, parent);
    dialog.exec();
    return dialog.picked();
}

template <typename Dialog>
LookupResult<typename Dialog::Result> lookUp(AppContext& context, const std::optional<LookupQuery>& query,
                                             LookupTrigger trigger, QWidget* parent) {
    using Result = typename Dialog::Result;
    // With no query there is nothing to look up, so the result does not apply and the box keeps
    // its text.
    if (!query)
        return {};
    const std::unique_ptr<Dataset> listed = listedRows(context, *query);
    // Only leaving decides by count; the button always shows the pick, even over zero or one row.
    if (trigger == LookupTrigger::FocusLeft) {
        // The first batch of rows is enough to tell none, one and several apart.
        switch (LookupRules::afterLeaving(listed->rowCount())) {
        case LeaveOutcome::KeepText:
            return {};
        case LeaveOutcome::TakeTheOnly:
            // The freshly opened dataset stands on its only row, which is taken without a dialog.
            return {true, Result::fromRow(*listed)};
        case LeaveOutcome::ShowPick:
            break;
        }
    }
    // A cancelled pick gives applies true with nothing picked, which lets callers tell a cancel
    // apart from a kept text.
    return {true, showPick<Dialog>(*listed, parent)};
}
} // namespace

LookupResult<PickedClient> pickClient(AppContext& context, LookupTrigger trigger, const QString& text,
                                      QWidget* parent) {
    // The trigger goes to the rules, which build the query from it, and to lookUp, which decides
    // on leaving.
    return lookUp<TJclientsel_frm>(context, LookupRules::clients(context.jdm.db().dialect(), trigger, text),
                                   trigger, parent);
}

LookupResult<PickedVender> pickVender(AppContext& context, LookupTrigger trigger, const QString& text,
                                      QWidget* parent) {
    return lookUp<TJvendersel_frm>(context, LookupRules::venders(context.jdm.db().dialect(), trigger, text),
                                   trigger, parent);
}

LookupResult<PickedDesc> pickDesc(AppContext& context, LookupTrigger trigger, const QString& text,
                                  QWidget* parent) {
    return lookUp<TJdescsel_frm>(
        context, LookupRules::descriptions(context.jdm.db().dialect(), trigger, text), trigger, parent);
}

std::optional<ListedAccNumb> pickListedAccount(AppContext& context, QWidget* parent) {
    // The temporary dataset lives until the end of the full expression, so it outlasts the modal
    // dialog shown over it.
    return showPick<TJaccque_frm>(*listedRows(context, LookupRules::accounts()), parent);
}

std::optional<PickedBank> pickBank(AppContext& context, const QString& accountNumber, QWidget* parent) {
    // The rows exclude `accountNumber`, so an account cannot be picked as its own transfer
    // partner.
    return showPick<TJbansel_frm>(*listedRows(context, LookupRules::otherBanks(accountNumber)), parent);
}

std::optional<PickedAccount> pickAccount(AppContext& context, QWidget* parent) {
    // The account dialog takes the context itself, so no query is built here.
    TJaccsel_frm dialog(context, parent);
    dialog.exec();
    return dialog.picked();
}

std::optional<PickedPeriod> pickPeriod(AppContext& context, QWidget* parent) {
    // The dialog proposes the period of the signed-in context.
    TJtermsel_frm dialog(context.jdm.context(), context.prompt, parent);
    dialog.exec();
    return dialog.picked();
}
