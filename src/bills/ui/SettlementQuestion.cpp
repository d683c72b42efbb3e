/*
 * Asks whether a payment's registered cheque was voided, and only when the installed settlement
 * link holds one.
 */
#include "bills/ui/SettlementQuestion.h"

#include "bills/SettlementLink.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/Prompt.h"

bool chequeVoided(AppContext& context, qint64 billKey, const QString& number) {
    SettlementLink* link = SettlementLink::installed();
    // A key of 0 also returns false without asking.
    if (!link || billKey == 0 || !link->holds(context.jdm.db(), billKey))
        return false;
    return context.prompt.confirm(
        QStringLiteral(
            "系统提示：这张付款单开出的支票%1是否已作废？\n选“是”作废这张支票；选“否”退回登记簿，可再使用。")
            .arg(number));
}
