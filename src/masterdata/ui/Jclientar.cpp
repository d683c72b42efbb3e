/*
 * The clients' entry dialog: the shared record entry dialog, laid out by the party rules' client
 * form.
 */
#include "masterdata/ui/Jclientar.h"

#include "masterdata/PartyRules.h"

TJclientar_frm::TJclientar_frm(Dataset& records, EntryMode mode, Prompt& prompt, QWidget* parent)
    : RecordEntryDialog(PartyRules::form(PartyRules::clients()), records, mode, prompt, parent) {
    setObjectName(QStringLiteral("Jclientar_frm"));
}
