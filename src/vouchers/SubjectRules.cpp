/*
 * Defines the subject list screen, its edit form and the rule for deleting a subject. The list's
 * delete action calls checkDeletion() with the code of the current row, and form() builds its form
 * once and returns that same form on every call.
 */
#include "vouchers/SubjectRules.h"

#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Statement.h"

RecordList SubjectRules::list() {
    RecordList l;
    l.dataset = QStringLiteral("Tsubject");
    l.title = QStringLiteral("会计科目");
    l.grid = QStringLiteral("subjectgrid");
    l.columns = {{QStringLiteral("Fcode"), 100, false},
                 {QStringLiteral("Fname"), 260, false},
                 {QStringLiteral("Fdirection"), 50},
                 {QStringLiteral("Fleaf"), 50}};
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete},
                 {ListButton::own(ImportButton, QStringLiteral("导入…")), ListAction::Export},
                 {ListAction::Exit}};
    // Runs against the row the list is on, using its Fcode.
    l.deletionCheck = [](Database& db, const Dataset& subjects) {
        return checkDeletion(db, subjects.currentValue(QStringLiteral("Fcode")).toString());
    };
    return l;
}

const RecordForm& SubjectRules::form() {
    // A function-local static: built on the first call and returned by reference afterwards.
    static const RecordForm f = [] {
        RecordForm f;
        f.caption = QStringLiteral("会计科目");
        f.pageCaption = QStringLiteral("会计科目");
        const FormBox code = FormBox::code(
            QStringLiteral("scode"), QStringLiteral("Fcode"), QStringLiteral("科目代码"),
            QStringLiteral("系统提示：科目代码不能为空！"), QStringLiteral("系统提示：科目代码不能重复！"));
        const FormBox name =
            FormBox::of(QStringLiteral("sname"), QStringLiteral("Fname"), QStringLiteral("科目名称"),
                        QStringLiteral("系统提示：科目名称不能为空！"));
        FormBox direction = FormBox::of(QStringLiteral("sdirection"), QStringLiteral("Fdirection"),
                                        QStringLiteral("余额方向"));
        direction.kind = BoxKind::DropDown;
        direction.choices = {QStringLiteral("借"), QStringLiteral("贷")};
        FormBox leaf =
            FormBox::of(QStringLiteral("sleaf"), QStringLiteral("Fleaf"), QStringLiteral("末级科目"));
        leaf.kind = BoxKind::CheckBox;
        f.boxes = {code, name, direction, leaf};
        return f;
    }();
    return f;
}

Verdict SubjectRules::checkDeletion(Database& db, const QString& code) {
    // A single statement looks in every table here that stores a subject code: accounts,
    // descriptions, clients, vendors and bills. ?1 is bound once and used by each branch; LIMIT 1
    // applies to the whole union, since a single reference is enough to refuse.
    Statement st = db.prepare(QStringLiteral(
        "SELECT 1 FROM Taccount WHERE Fsubject = ?1 UNION ALL SELECT 1 FROM Tdesc WHERE Fsubject = ?1 "
        "UNION ALL SELECT 1 FROM Tclient WHERE Fsubject = ?1 UNION ALL SELECT 1 FROM Tvender WHERE Fsubject "
        "= ?1 "
        "UNION ALL SELECT 1 FROM Trecpaybill WHERE Fsubject = ?1 LIMIT 1"));
    st.bind(1, code);
    if (st.step())
        return Refusal{QStringLiteral("系统提示：科目“%1”已被引用，不能删除！").arg(code), {}};
    // An empty verdict lets the deletion go ahead.
    return std::nullopt;
}
