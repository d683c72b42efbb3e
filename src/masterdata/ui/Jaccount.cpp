#include "masterdata/ui/Jaccount.h"

#include "data/Dataset.h"
#include "masterdata/AccountRules.h"
#include "masterdata/ui/Jaccountar.h"
#include "widgets/AppContext.h"

namespace {
RecordList accountList() {
    RecordList l;
    l.dataset = QStringLiteral("Taccount");
    l.title = QStringLiteral("账户设置");
    l.grid = QStringLiteral("cxGrid1");
    l.columns = {{QStringLiteral("Fnumb")},       {QStringLiteral("Fname"), 180},
                 {QStringLiteral("Fbank"), 150},  {QStringLiteral("Facco"), 180},
                 {QStringLiteral("Ftype"), 70},   {QStringLiteral("Flimit"), 110},
                 {QStringLiteral("Fsubject"), 90}};
    l.doubleClickRevises = false; // a double-click on an account does nothing
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete}, {ListAction::Exit}};
    l.deletionCheck = [](Database& db, const Dataset& accounts) {
        return AccountRules::checkDeletion(db, accounts.currentValue(QStringLiteral("Fnumb")).toString());
    };
    return l;
}
} // namespace

TJaccount_frm::TJaccount_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(accountList(), context, parent) {
    setObjectName(QStringLiteral("Jaccount_frm"));
}

std::unique_ptr<QDialog> TJaccount_frm::createEntry(EntryMode mode) {
    return std::make_unique<TJaccountar_frm>(records(), mode, context().prompt, this);
}
