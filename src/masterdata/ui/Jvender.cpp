/*
 * A record list window over the vendors, laid out by the party rules' vendor list, whose entry
 * dialog edits the records it lists.
 */
#include "masterdata/ui/Jvender.h"

#include "masterdata/PartyRules.h"
#include "masterdata/ui/Jvenderar.h"
#include "widgets/AppContext.h"

TJvender_frm::TJvender_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(PartyRules::list(PartyRules::venders()), context, parent) {
    setObjectName(QStringLiteral("Jvender_frm"));
}

std::unique_ptr<QDialog> TJvender_frm::createEntry(EntryMode mode) {
    return std::make_unique<TJvenderar_frm>(records(), mode, context().prompt, this);
}
