#include "period/ui/Jsysiniar.h"

#include "masterdata/ui/LookupBoxes.h"
#include "period/OpeningBalanceRules.h"
#include "widgets/AppContext.h"
#include "widgets/LookupEdit.h"

TJsysiniar_frm::TJsysiniar_frm(AppContext& context, Dataset& openings, EntryMode mode, QWidget* parent)
    : RecordEntryDialog(OpeningBalanceRules::form(), openings, mode, context.prompt, parent) {
    setObjectName(QStringLiteral("Jsysiniar_frm"));
    LookupBoxes::showAccountName(context, findChild<LookupEdit*>(QStringLiteral("accnumb")),
                                 findChild<QLineEdit*>(QStringLiteral("accname")));
}
