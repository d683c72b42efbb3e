#include "core/UserRules.h"

#include "core/Rights.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/PasswordHash.h"
#include "data/Statement.h"

namespace {
const QString UsersRight = QStringLiteral("Fuseman");

// The check box of a right is named after its column without the "F": "recbill".
QString boxOf(const QString& rightColumn) {
    return rightColumn.mid(1).toLower();
}

// Whether the current user holds the users right and no other user does.
bool isLastAdministrator(Database& db, const Dataset& users) {
    if (users.currentRow() < 0 || !users.currentValue(UsersRight).toBool())
        return false;
    Statement st = db.prepare(QStringLiteral("SELECT 1 FROM Tuser WHERE Fuseman = 1 AND Fkey <> ? LIMIT 1"));
    st.bind(1, users.rowKey(users.currentRow()));
    return !st.step();
}

RecordForm makeForm() {
    RecordForm f;
    f.caption = QStringLiteral("添加/修改用户");
    f.pageCaption = QStringLiteral("用户信息");
    f.cancelButton = QStringLiteral("cxButton1");
    f.enterChain = false;
    FormBox name = FormBox::code(QStringLiteral("user"), QStringLiteral("Fuser"), QStringLiteral("用户"),
                                 QStringLiteral("系统提示：用户名不能为空！"),
                                 QStringLiteral("系统提示：用户名不能重复！"));
    f.boxes = {name};
    const DatasetDef& users = DatasetCatalog::get(QStringLiteral("Tuser"));
    for (const RightItems& right : Rights::table()) {
        FormBox check = FormBox::of(boxOf(right.column), right.column,
                                    users.fields[users.fieldIndex(right.column)].caption);
        check.kind = BoxKind::CheckBox;
        f.boxes << check;
    }
    f.recordChecks = [](const Dataset& users, EntryMode mode, const FormValues& v) -> Verdict {
        if (mode == EntryMode::Revise && v.value(boxOf(UsersRight)).isEmpty() &&
            isLastAdministrator(users.database(), users))
            return Refusal{UserRules::LastAdministratorDemoted, boxOf(UsersRight)};
        return std::nullopt;
    };
    // A new user's password is never stored as typed; revising leaves the password alone.
    f.adjustRow = [](QVariantMap& row, EntryMode mode, const FormValues&) {
        if (mode == EntryMode::Add)
            row.insert(QStringLiteral("Fpass"), PasswordHash::hash(UserRules::InitialPassword));
    };
    return f;
}
} // namespace

RecordList UserRules::list() {
    RecordList l;
    l.dataset = QStringLiteral("Tuser");
    l.title = QStringLiteral("用户管理");
    l.grid = QStringLiteral("cxGrid1");
    l.columns = {{QStringLiteral("Fuser"), 0, false}};
    // The rights show as check marks in this order; none can be sorted or filtered, and only the
    // descriptions right can group the users.
    for (const char* right :
         {"Frecbill", "Fpaybill", "Frecdet", "Fpaydet", "Faccdet", "Faccbal", "Fbankrec", "Fdesc", "Faccount",
          "Fbanbill", "Fvender", "Fclient", "Fuseman", "Fsetacc", "Fcheque", "Fvoucher"}) {
        const QString field = QString::fromLatin1(right);
        l.columns << ListColumn{field, 0, field == QStringLiteral("Fdesc"), false, false};
    }
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete}, {ListAction::Exit}};
    l.deletionCheck = checkDeletion;
    return l;
}

const RecordForm& UserRules::form() {
    static const RecordForm f = makeForm();
    return f;
}

Verdict UserRules::checkDeletion(Database& db, const Dataset& users) {
    if (isLastAdministrator(db, users))
        return Refusal{LastAdministratorDeleted, {}};
    return std::nullopt;
}
