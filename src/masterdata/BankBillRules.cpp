#include "masterdata/BankBillRules.h"

#include "audit/AuditedWrite.h"
#include "bills/BankFormDatasets.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Statement.h"
#include "report/ReportComponent.h"
#include "report/TemplatePaths.h"

namespace {
const QString Path = QStringLiteral("Fpath");
} // namespace

QStringList BankBillRules::banks(Database& db) {
    QStringList banks;
    Statement st = db.prepare(
        QStringLiteral("SELECT DISTINCT Fbank FROM Taccount WHERE Fbank IS NOT NULL ORDER BY Fbank"));
    while (st.step())
        banks << st.text(0);
    return banks;
}

RecordList BankBillRules::list() {
    RecordList l;
    l.dataset = QStringLiteral("Tbankbill");
    l.title = QStringLiteral("银行单据");
    l.grid = QStringLiteral("cxGrid1");
    l.columns = {
        {QStringLiteral("Fbank"), 120}, {QStringLiteral("Fname"), 90}, {QStringLiteral("Fpath"), 350}};
    l.toolbar = {
        {ListAction::Add, ListAction::Revise, ListAction::Delete}, {ListAction::Design}, {ListAction::Exit}};
    l.doubleClickRevises = false; // a double-click on a template does nothing
    return l;
}

RecordForm BankBillRules::form(const QStringList& banks) {
    RecordForm f;
    f.caption = QStringLiteral("银行单据");
    f.pageCaption = QStringLiteral("银行单据");
    FormBox bank = FormBox::of(QStringLiteral("bbank"), QStringLiteral("Fbank"), QStringLiteral("开 户 行"),
                               QStringLiteral("系统提示：开户行不能为空！"));
    bank.kind = BoxKind::DropDown;
    bank.choices = banks;
    const FormBox name = FormBox::of(QStringLiteral("bname"), QStringLiteral("Fname"),
                                     QStringLiteral("名    称"), QStringLiteral("系统提示：名称不能为空！"));
    FormBox path = FormBox::of(QStringLiteral("bpath"), Path, QStringLiteral("模板路径"));
    path.kind = BoxKind::Picked;
    f.boxes = {bank, name, path};
    return f;
}

Verdict BankBillRules::design(ReportComponent& billRep, Dataset& templates, const DesignData& data,
                              const QString& programFolder) {
    const QString stored = templates.currentValue(Path).toString();
    if (!stored.isEmpty() && !TemplatePaths::exists(stored, programFolder))
        return Refusal{QStringLiteral("系统提示：该路径对应的模板文件不存在！"), {}};
    billRep.clear();
    const BankFormDatasets datasets(billRep, data.account, data.payment);
    if (!stored.isEmpty()) {
        // The stored path stays as it is, even when the design was saved under another name.
        billRep.loadTemplate(TemplatePaths::resolve(stored, programFolder));
        billRep.design();
        return std::nullopt;
    }
    billRep.design();
    if (billRep.fileName().isEmpty())
        return std::nullopt;
    const QString saved = TemplatePaths::toStored(billRep.fileName(), programFolder);
    const FieldDef& field = templates.definition().fields[templates.fieldIndex(Path)];
    if (!fitsFieldWidth(saved, field))
        return Refusal{
            QStringLiteral("系统提示：模板文件已保存为“%1”，但模板路径不能超过%2个字符，没有记入银行单据！")
                .arg(billRep.fileName(), QString::number(field.width)),
            {}};
    AuditedWrite::edit(templates, templates.currentRow(), {{Path, saved}});
    return std::nullopt;
}
