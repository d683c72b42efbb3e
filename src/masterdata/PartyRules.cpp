#include "masterdata/PartyRules.h"

namespace {
// The number takes at most 10 characters of its column's 15 and is kept in capitals.
constexpr int NumberLength = 10;

FormBox box(const PartyDirectory& d, const char* stem, const char* field, const char* label,
            const QString& requiredMessage = {}) {
    return FormBox::of(d.boxPrefix + QString::fromLatin1(stem), QString::fromLatin1(field),
                       QString::fromUtf8(label), requiredMessage);
}
} // namespace

const PartyDirectory& PartyRules::clients() {
    static const PartyDirectory d{.dataset = QStringLiteral("Tclient"),
                                  .title = QStringLiteral("客户档案"),
                                  .grid = QStringLiteral("clientgrid"),
                                  .accountWidth = 120,
                                  .reportTemplate = QStringLiteral("client.apt"),
                                  .reportName = QStringLiteral("客户"),
                                  .boxPrefix = QStringLiteral("c"),
                                  .duplicateMessage = QStringLiteral("系统提示：客户编码不能重复！")};
    return d;
}

const PartyDirectory& PartyRules::venders() {
    static const PartyDirectory d{.dataset = QStringLiteral("Tvender"),
                                  .title = QStringLiteral("供应商"),
                                  .grid = QStringLiteral("vendergrid"),
                                  .accountWidth = 130,
                                  .reportTemplate = QStringLiteral("vender.apt"),
                                  .reportName = QStringLiteral("供应商"),
                                  .boxPrefix = QStringLiteral("v"),
                                  .duplicateMessage = QStringLiteral("系统提示：供应商编码不能重复！")};
    return d;
}

RecordList PartyRules::list(const PartyDirectory& d) {
    RecordList l;
    l.dataset = d.dataset;
    l.title = d.title;
    l.grid = d.grid;
    // Province, city, bank and remark may group the rows; the texts that tell rows apart may not.
    l.columns = {{QStringLiteral("Fprov"), 60},
                 {QStringLiteral("Fcity"), 60},
                 {QStringLiteral("Fnumb"), 70, false},
                 {QStringLiteral("Fname"), 150, false},
                 {QStringLiteral("Fshoname"), 80, false},
                 {QStringLiteral("Fbank"), 120},
                 {QStringLiteral("Facco"), d.accountWidth, false},
                 {QStringLiteral("Fmemo"), 100},
                 {QStringLiteral("Fsubject"), 80}};
    l.doubleClickRevises = false; // a double-click on a client or vendor does nothing
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete},
                 {ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = d.reportTemplate;
    l.reportName = d.reportName;
    // Bills keep copies of the names, so nothing refers to a client or vendor.
    return l;
}

RecordForm PartyRules::form(const PartyDirectory& d) {
    RecordForm f;
    f.caption = d.title;
    f.pageCaption = d.title;
    FormBox number = box(d, "numb", "Fnumb", "编  码", QStringLiteral("系统提示：编码不能为空！"));
    number.maxLength = NumberLength;
    number.upperCase = true;
    number.duplicateMessage = d.duplicateMessage;
    f.boxes = {number, box(d, "name", "Fname", "名  称", QStringLiteral("系统提示：名称不能为空！")),
               box(d, "shoname", "Fshoname", "简  称", QStringLiteral("系统提示：简称不能为空！")),
               box(d, "prov", "Fprov", "省  份"), box(d, "city", "Fcity", "市/县"),
               box(d, "bank", "Fbank", "开户行"), box(d, "acco", "Facco", "账  号"),
               box(d, "memo", "Fmemo", "备  注"),
               // The 往来科目 of the vouchers, the party kept as its 辅助核算.
               box(d, "subject", "Fsubject", "往来科目")};
    return f;
}
