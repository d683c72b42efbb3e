#include "bills/BankFormPrinting.h"

#include "bills/BankFormDatasets.h"
#include "data/Dataset.h"
#include "report/ReportComponent.h"
#include "report/TemplatePaths.h"

namespace {
const QString Name = QStringLiteral("Fname");
const QString FileMissing = QStringLiteral("系统提示：该单据模板文件不存在！");
} // namespace

BankFormPrinting::BankFormPrinting(ReportComponent& billRep, Dataset& templates, Dataset& payments,
                                   QString programFolder)
    : m_billRep(billRep)
    , m_templates(templates)
    , m_payments(payments)
    , m_programFolder(std::move(programFolder)) {}

bool BankFormPrinting::findChosen(const StripItem& chosen) {
    // The item's own row first: two templates may share a name, and each item prints its own.
    if (chosen.row >= 0 && chosen.row < m_templates.rowCount() &&
        m_templates.value(chosen.row, Name).toString() == chosen.caption) {
        m_templates.setCurrentRow(chosen.row);
        return true;
    }
    return m_templates.locate(Name, chosen.caption);
}

Verdict BankFormPrinting::run(BankFormAction action, const std::optional<StripItem>& chosen) {
    const bool design = action == BankFormAction::Design;
    if (!design && m_payments.isEmpty())
        return std::nullopt;
    if (!chosen)
        return design ? Refusal{QStringLiteral("系统提示：请选择单据后进行设计！"), {}}
                      : Refusal{QStringLiteral("系统提示：请选择单据！"), Strip};
    if (!findChosen(*chosen)) {
        if (design)
            return std::nullopt;
        return Refusal{QStringLiteral("系统提示：在银行单据表中没找到该单据名称！"), {}};
    }
    const QString stored = m_templates.currentValue(QStringLiteral("Fpath")).toString();
    m_billRep.clear();
    if (!TemplatePaths::exists(stored, m_programFolder))
        return Refusal{FileMissing, {}};
    m_billRep.loadTemplate(TemplatePaths::resolve(stored, m_programFolder));
    const BankFormDatasets datasets(m_billRep, &m_templates, &m_payments);
    switch (action) {
    case BankFormAction::Design:
        m_billRep.design();
        break;
    case BankFormAction::Preview:
        m_billRep.prepare();
        m_billRep.preview();
        break;
    case BankFormAction::Print:
        m_billRep.print();
        break;
    }
    return std::nullopt;
}
