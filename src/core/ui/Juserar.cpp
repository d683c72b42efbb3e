/*
 * Entry dialog for one user record, built entirely from UserRules::form() over the given dataset
 * and mode.
 */
#include "core/ui/Juserar.h"

#include "core/UserRules.h"

TJuserar_frm::TJuserar_frm(Dataset& users, EntryMode mode, Prompt& prompt, QWidget* parent)
    : RecordEntryDialog(UserRules::form(), users, mode, prompt, parent) {
    setObjectName(QStringLiteral("Juserar_frm"));
}
