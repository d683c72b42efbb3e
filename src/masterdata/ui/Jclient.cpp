/*
 * A record list window over the clients, laid out by the party rules' client list, whose entry
 * dialog edits the same records it lists.
 */
#include "masterdata/ui/Jclient.h"

#include "masterdata/PartyRules.h"
#include "masterdata/ui/Jclientar.h"
#include "widgets/AppContext.h"

TJclient_frm::TJclient_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(PartyRules::list(PartyRules::clients()), context, parent) {
    setObjectName(QStringLiteral("Jclient_frm"));
}

std::unique_ptr<QDialog> TJclient_frm::createEntry(EntryMode mode) {
    // The dialog gets this window's records and prompt, whichever mode it was asked for.
    return std::make_unique<TJclientar_frm>(records(), mode, context().prompt, this);
}
