/*
 * The description entry dialog: the shared record entry dialog, laid out by the description rules'
 * form.
 */
#include "masterdata/ui/Jdescar.h"

#include "masterdata/DescRules.h"

TJdescar_frm::TJdescar_frm(Dataset& descriptions, EntryMode mode, Prompt& prompt, QWidget* parent)
    : RecordEntryDialog(DescRules::form(), descriptions, mode, prompt, parent) {
    setObjectName(QStringLiteral("Jdescar_frm"));
}
