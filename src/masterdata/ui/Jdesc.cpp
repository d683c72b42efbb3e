/*
 * A record list window over the common descriptions, laid out by the description rules, whose
 * entry dialog edits the records it lists.
 */
#include "masterdata/ui/Jdesc.h"

#include "masterdata/DescRules.h"
#include "masterdata/ui/Jdescar.h"
#include "widgets/AppContext.h"

TJdesc_frm::TJdesc_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(DescRules::list(), context, parent) {
    setObjectName(QStringLiteral("Jdesc_frm"));
}

std::unique_ptr<QDialog> TJdesc_frm::createEntry(EntryMode mode) {
    return std::make_unique<TJdescar_frm>(records(), mode, context().prompt, this);
}
