#include "period/ui/Jsetacc.h"

#include "period/MonthEndClosing.h"
#include "widgets/BackupMoments.h"

namespace {
PeriodDialogLayout closing() {
    PeriodDialogLayout s;
    s.caption = QStringLiteral("月未结账");
    s.pageCaption = QStringLiteral("月末结账");
    s.icon = IconKind::Close;
    s.notice = {QStringLiteral("执行完月未结账后将不能再处理当月单据，"),
                QStringLiteral("如结账后仍需处理当月单据，可撤消结账。")};
    s.actionText = QStringLiteral("月未结账");
    s.question = MonthEndClosing::Question;
    s.doneMessage = MonthEndClosing::Done;
    s.backupReason = BackupReason::BeforeClosing;
    s.action = MonthEndClosing::close;
    return s;
}
} // namespace

TJsetacc_frm::TJsetacc_frm(AppContext& context, QWidget* parent)
    : PeriodDialog(closing(), context, parent) {}
