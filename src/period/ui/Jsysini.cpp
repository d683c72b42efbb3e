#include "period/ui/Jsysini.h"

#include "data/Jdm.h"
#include "masterdata/ui/Picks.h"
#include "period/StartBooks.h"
#include "period/ui/Jsysiniar.h"
#include "widgets/AppContext.h"
#include "widgets/BackupMoments.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QToolButton>

namespace {
const QString StartButton = QStringLiteral("startbtn");

RecordList openingList() {
    RecordList l;
    l.dataset = QStringLiteral("Taccdet");
    l.title = QStringLiteral("期初余额");
    l.grid = QStringLiteral("recdetgrid");
    // No column sorts; the description, direction and balance cannot be filtered.
    l.columns = {{QStringLiteral("Faccnumb"), 0, true, false},
                 {QStringLiteral("Faccname"), 150, true, false},
                 {QStringLiteral("Fdesc"), 180, true, false, false},
                 {QStringLiteral("Fdebicred"), 30, true, false, false},
                 {QStringLiteral("Fbala"), 90, true, false, false}};
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete},
                 {ListButton::own(StartButton, QStringLiteral("启用"))},
                 {ListAction::Exit}};
    return l;
}
} // namespace

TJsysini_frm::TJsysini_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(openingList(), context, parent) {
    setObjectName(QStringLiteral("Jsysini_frm"));
    QToolButton* start = ownButton(StartButton);
    start->setIcon(makeIcon(IconKind::Start));
    connect(start, &QToolButton::clicked, this, &TJsysini_frm::startBooks);
}

std::unique_ptr<QDialog> TJsysini_frm::createEntry(EntryMode mode) {
    return std::make_unique<TJsysiniar_frm>(context(), records(), mode, this);
}

void TJsysini_frm::startBooks() {
    Database& db = context().jdm.db();
    Prompt& prompt = context().prompt;
    if (const Verdict refusal = StartBooks::check(db)) {
        prompt.message(refusal->message);
        return;
    }
    const std::optional<PickedPeriod> first = pickPeriod(context(), this);
    if (!first)
        return;
    // The bills were entered before the books had a period; the start deletes them.
    const int bills = StartBooks::billCount(db);
    if (bills > 0 && !prompt.confirm(StartBooks::deleteBillsQuestion(bills)))
        return;
    context().backups.before(BackupReason::BeforeStart);
    if (const Verdict refusal = StartBooks::start(db, {first->year, first->month}, bills)) {
        prompt.message(refusal->message);
        return;
    }
    prompt.message(StartBooks::Done);
    context().platform.terminate();
}
