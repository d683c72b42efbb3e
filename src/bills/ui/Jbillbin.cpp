/*
 * Builds the recycle bin as a `RecordListWindow` from a `RecordList` that `binList` fills: the
 * statement from `BillBin::listing` for the signed-in user, the columns with widths, and a toolbar
 * of two own buttons plus query, export and exit. The constructor finds the own buttons by name
 * and wires them to `restoreCurrent` and `emptyBin`. Both defer to `BillBin` and only report its
 * verdicts.
 */
#include "bills/ui/Jbillbin.h"

#include "bills/BillBin.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/Prompt.h"

#include <QToolButton>

namespace {
// These names link the toolbar entries to the `ownButton` lookups in the constructor, so both
// places must use the same string.
const QString RestoreButton = QStringLiteral("restorebtn");
const QString EmptyButton = QStringLiteral("emptybtn");

RecordList binList(AppContext& context) {
    const BillQuery listing = BillBin::listing(context.jdm.db(), context.jdm.context().loginUser);
    RecordList l;
    l.dataset = QStringLiteral("Tbillbin");
    l.statement = listing.sql;
    l.parameters = listing.params;
    l.title = QStringLiteral("回收站");
    l.grid = QStringLiteral("billbingrid");
    l.columns = {{QStringLiteral("Faccnumb"), 70}, {QStringLiteral("Ftype"), 50},
                 {QStringLiteral("Fnumb"), 90},    {QStringLiteral("Fdate"), 90},
                 {QStringLiteral("Famount"), 110}, {QStringLiteral("Fdesc"), 180},
                 {QStringLiteral("Fname"), 180},   {QStringLiteral("Fdeluser"), 70},
                 {QStringLiteral("Fdeltime"), 140}};
    // Bin rows are not opened for revision by double-click.
    l.doubleClickRevises = false;
    l.toolbar = {{ListButton::own(RestoreButton, QStringLiteral("恢复")),
                  ListButton::own(EmptyButton, QStringLiteral("清空"))},
                 {ListAction::Query, ListAction::Export},
                 {ListAction::Exit}};
    return l;
}
} // namespace

TJbillbin_frm::TJbillbin_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(binList(context), context, parent) {
    setObjectName(QStringLiteral("Jbillbin_frm"));
    QToolButton* restore = ownButton(RestoreButton);
    restore->setIcon(makeIcon(IconKind::Undo));
    onClickWithRows(restore, records(), [this] { restoreCurrent(); });
    QToolButton* empty = ownButton(EmptyButton);
    empty->setIcon(makeIcon(IconKind::Delete));
    onClickWithRows(empty, records(), [this] { emptyBin(); });
}

void TJbillbin_frm::query() {
    // Re-runs the same listing statement.
    records().refresh();
}

void TJbillbin_frm::restoreCurrent() {
    Dataset& bin = records();
    // Number and type are read before restoring, so the message can name the bill.
    const QString number = bin.currentValue(QStringLiteral("Fnumb")).toString();
    const QString type = bin.currentValue(QStringLiteral("Ftype")).toString();
    const Verdict refusal = BillBin::restore(context().jdm.db(), bin.rowKey(bin.currentRow()),
                                             context().jdm.context().accStartDate);
    context().prompt.message(refusal ? refusal->message : BillBin::RestoredMessage.arg(number, type));
}

void TJbillbin_frm::emptyBin() {
    // Permission is checked before the confirmation, so a user who may not empty the bin is never
    // asked.
    if (!BillBin::mayEmpty(context().jdm.db(), context().jdm.context().loginUser)) {
        context().prompt.message(BillBin::EmptyRefused);
        return;
    }
    if (context().prompt.confirm(BillBin::EmptyQuestion))
        BillBin::empty(context().jdm.db());
}
