#include "period/ui/Jcansetacc.h"

#include "period/ClosingReversal.h"
#include "widgets/BackupMoments.h"

namespace {
PeriodDialogLayout reversal() {
    PeriodDialogLayout s;
    s.caption = QStringLiteral("撤消结账");
    s.pageCaption = QStringLiteral("撤消结账");
    s.icon = IconKind::Undo;
    s.notice = {QStringLiteral("执行撤消结账后可处理上一个月单据，"),
                QStringLiteral("撤消结账后系统将返回上一会计期间。")};
    s.actionText = QStringLiteral("撤消结账");
    s.question = ClosingReversal::Question;
    s.doneMessage = ClosingReversal::Done;
    s.backupReason = BackupReason::BeforeReversal;
    s.action = ClosingReversal::reverse;
    return s;
}
} // namespace

TJcansetacc_frm::TJcansetacc_frm(AppContext& context, QWidget* parent)
    : PeriodDialog(reversal(), context, parent) {}
