#include "vouchers/ui/Jsubject.h"

#include "records/ui/RecordEntryDialog.h"
#include "vouchers/SubjectRules.h"
#include "widgets/AppContext.h"

TJsubject_frm::TJsubject_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(SubjectRules::list(), context, parent) {
    setObjectName(QStringLiteral("Jsubject_frm"));
}

std::unique_ptr<QDialog> TJsubject_frm::createEntry(EntryMode mode) {
    auto dialog =
        std::make_unique<RecordEntryDialog>(SubjectRules::form(), records(), mode, context().prompt, this);
    dialog->setObjectName(QStringLiteral("Jsubjectar_frm"));
    return dialog;
}
