#include "masterdata/ui/Jaccountar.h"

#include "masterdata/AccountRules.h"

TJaccountar_frm::TJaccountar_frm(Dataset& accounts, EntryMode mode, Prompt& prompt, QWidget* parent)
    : RecordEntryDialog(AccountRules::form(), accounts, mode, prompt, parent) {
    setObjectName(QStringLiteral("Jaccountar_frm"));
}
