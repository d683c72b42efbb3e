/*
 * The vendors' entry dialog: the shared record entry dialog, laid out by the party rules' vendor
 * form.
 */
#include "masterdata/ui/Jvenderar.h"

#include "masterdata/PartyRules.h"

TJvenderar_frm::TJvenderar_frm(Dataset& records, EntryMode mode, Prompt& prompt, QWidget* parent)
    : RecordEntryDialog(PartyRules::form(PartyRules::venders()), records, mode, prompt, parent) {
    setObjectName(QStringLiteral("Jvenderar_frm"));
}
