#include "ledgers/ui/Jcashdenom.h"

#include "ledgers/CashDenominations.h"
#include "records/ui/RecordEntryDialog.h"
#include "widgets/AppContext.h"

TJcashdenom_frm::TJcashdenom_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(CashDenominations::list(), context, parent) {
    setObjectName(QStringLiteral("Jcashdenom_frm"));
}

std::unique_ptr<QDialog> TJcashdenom_frm::createEntry(EntryMode mode) {
    auto dialog = std::make_unique<RecordEntryDialog>(CashDenominations::form(), records(), mode,
                                                      context().prompt, this);
    dialog->setObjectName(QStringLiteral("Jcashdenomar_frm"));
    return dialog;
}
