#include "masterdata/ui/Jbankbillar.h"

#include "data/Dataset.h"
#include "masterdata/BankBillRules.h"
#include "report/TemplatePaths.h"
#include "widgets/AppContext.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QDir>

TJbankbillar_frm::TJbankbillar_frm(Dataset& templates, EntryMode mode, AppContext& context, QWidget* parent)
    : RecordEntryDialog(BankBillRules::form(BankBillRules::banks(templates.database())), templates, mode,
                        context.prompt, parent)
    , m_programFolder(context.platform.programFolder()) {
    setObjectName(QStringLiteral("Jbankbillar_frm"));
}

std::optional<QString> TJbankbillar_frm::pick(const FormBox&, const QString&) {
    // The shipped forms are in the report folder beside the program.
    const QDir reports(QDir(m_programFolder).filePath(QStringLiteral("report")));
    const QString chosen = prompt().openFileName(QStringLiteral("All model files(*.apt)"),
                                                 reports.exists() ? reports.path() : m_programFolder);
    if (chosen.isEmpty())
        return std::nullopt;
    return TemplatePaths::toStored(chosen, m_programFolder);
}
