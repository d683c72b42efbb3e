/*
 * Answers the bill entries' lookups by opening the master data's pick dialogs over whichever
 * window is active and converting what they return into the bill types. The text-box lookups give
 * nothing unless a pick applies and names something, so the box keeps what was typed. The vendor
 * lookup instead tells a pick that does not apply from one that was cancelled, and the transfer
 * lookup fills the payee from the organization's profile plus the picked bank.
 */
#include "app/PickLookups.h"

#include "data/Jdm.h"
#include "masterdata/ui/Picks.h"
#include "vouchers/ui/Jsubjectsel.h"
#include "widgets/AppContext.h"

#include <QApplication>

namespace {
// The picks open over whichever window asked.
QWidget* asking() {
    return QApplication::activeWindow();
}

// A picked text replaces the box's; a cancelled pick leaves the text as typed.
template <typename Result> std::optional<QString> pickedName(const LookupResult<Result>& result) {
    // Three cases give nullopt: the pick does not apply, it was cancelled, or the picked row has
    // an empty name.
    if (!result.applies || !result.picked || result.picked->name.isEmpty())
        return std::nullopt;
    return result.picked->name;
}
} // namespace

PickLookups::PickLookups(AppContext& context)
    : m_context(context) {}

std::optional<BookedAccount> PickLookups::account() {
    const std::optional<PickedAccount> picked = pickAccount(m_context, asking());
    // A cancelled account pick returns nullopt.
    if (!picked)
        return std::nullopt;
    return BookedAccount{picked->number, picked->name};
}

std::optional<QString> PickLookups::description(const QString& text, LookupTrigger trigger) {
    return pickedName(pickDesc(m_context, trigger, text, asking()));
}

std::optional<QString> PickLookups::client(const QString& text, LookupTrigger trigger) {
    return pickedName(pickClient(m_context, trigger, text, asking()));
}

std::optional<Payee> PickLookups::vendor(const QString& text, LookupTrigger trigger) {
    const LookupResult<PickedVender> result = pickVender(m_context, trigger, text, asking());
    // Only a lookup that does not apply leaves the boxes alone; one that applies but was cancelled
    // yields a payee built from a default PickedVender.
    if (!result.applies)
        return std::nullopt;
    // A cancelled pick empties the payee boxes, as the payment entry's callers expect.
    const PickedVender v = result.picked.value_or(PickedVender{});
    return Payee{v.name, v.shortName, v.province, v.city, v.bank, v.account};
}

Payee PickLookups::transfer(const QString& fromAccount) {
    const std::optional<PickedBank> bank = pickBank(m_context, fromAccount, asking());
    // No bank chosen, or a choice missing its bank or account, gives an empty Payee.
    if (!bank || bank->bank.isEmpty() || bank->account.isEmpty())
        return {};
    // The payee's name, short name, province and city come from the current row of the Tcorp
    // dataset; only the bank and account come from the pick.
    std::unique_ptr<Dataset> corp = m_context.jdm.makeDataset(QStringLiteral("Tcorp"));
    corp->open();
    auto text = [&corp](const char* field) {
        return corp->currentValue(QString::fromLatin1(field)).toString();
    };
    return Payee{text("Fname"), text("Fshonam"), text("Fprov"), text("Fcity"), bank->bank, bank->account};
}

std::optional<QString> PickLookups::subject(const QString& text, LookupTrigger trigger) {
    return pickSubject(m_context, trigger, text, asking());
}
