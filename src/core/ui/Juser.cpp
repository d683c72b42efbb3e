/*
 * User list window built from UserRules::list(); for adding or revising, it creates a TJuserar_frm
 * over the list's own records.
 */
#include "core/ui/Juser.h"

#include "core/UserRules.h"
#include "core/ui/Juserar.h"
#include "widgets/AppContext.h"

TJuser_frm::TJuser_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(UserRules::list(), context, parent) {
    setObjectName(QStringLiteral("Juser_frm"));
}

std::unique_ptr<QDialog> TJuser_frm::createEntry(EntryMode mode) {
    // A fresh dialog on each call, parented to the list and sharing its dataset.
    return std::make_unique<TJuserar_frm>(records(), mode, context().prompt, this);
}
