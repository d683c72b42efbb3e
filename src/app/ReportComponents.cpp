#include "app/ReportComponents.h"

#include "bills/BillReportFunctions.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

namespace {
FunctionTable withBillFunctions() {
    FunctionTable table;
    registerBillFunctions(table);
    return table;
}
} // namespace

ReportComponents::Seams::Seams(Prompt& prompt, Platform& platform)
    : m_prompt(prompt)
    , m_platform(platform) {}

bool ReportComponents::Seams::printerInstalled() {
    return m_platform.printerAvailable();
}

void ReportComponents::Seams::warning(const QString& caption, const QString& text) {
    m_prompt.warning(caption, text);
}

void ReportComponents::Seams::message(const QString&, const QString& text) {
    m_prompt.message(text);
}

ReportComponents::ReportComponents(Prompt& prompt, Platform& platform)
    : m_functions(withBillFunctions())
    , m_seams(prompt, platform)
    , m_rep(m_functions, m_seams, ReportSettings::listReports())
    , m_billRep(m_functions, m_seams, ReportSettings::bankForms()) {
    m_rep.setClock([&platform] { return platform.today(); });
    m_billRep.setClock([&platform] { return platform.today(); });
}

ReportComponents::~ReportComponents() = default;

void ReportComponents::signedIn(TJdm& jdm) {
    m_corp = jdm.makeDataset(QStringLiteral("Tcorp"));
    m_corp->open();
    m_repCorp = m_rep.registerDataset(Corp, m_corp.get());
    m_billRepCorp = m_billRep.registerDataset(Corp, m_corp.get());
}
