#include "masterdata/DescRules.h"

RecordList DescRules::list() {
    RecordList l;
    l.dataset = QStringLiteral("Tdesc");
    l.statement = QStringLiteral("SELECT * FROM Tdesc ORDER BY Fnumb, Fname");
    l.title = QStringLiteral("常用摘要");
    l.grid = QStringLiteral("cxGrid1");
    l.columns = {
        {QStringLiteral("Fnumb")}, {QStringLiteral("Fname"), 280}, {QStringLiteral("Fsubject"), 100}};
    l.rowIndicator = true;
    l.doubleClickRevises = false; // a double-click on a description does nothing
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete}, {ListAction::Exit}};
    // Bills keep copies of the texts, so nothing refers to a description.
    return l;
}

const RecordForm& DescRules::form() {
    static const RecordForm f = [] {
        RecordForm f;
        f.caption = QStringLiteral("常用摘要");
        f.pageCaption = QStringLiteral("常用摘要");
        // These messages use the ASCII colon and exclamation mark.
        FormBox code =
            FormBox::code(QStringLiteral("numb"), QStringLiteral("Fnumb"), QStringLiteral("编  码"),
                          QStringLiteral("系统提示:编码不能为空!"), QStringLiteral("系统提示:编码不能重复!"));
        code.keepAfterAdd = true;
        const FormBox text = FormBox::of(QStringLiteral("name"), QStringLiteral("Fname"),
                                         QStringLiteral("名  称"), QStringLiteral("系统提示:名称不能为空!"));
        // The 对方科目 a bill with this description is booked against in the vouchers.
        const FormBox subject =
            FormBox::of(QStringLiteral("subject"), QStringLiteral("Fsubject"), QStringLiteral("对方科目"));
        f.boxes = {code, text, subject};
        return f;
    }();
    return f;
}
