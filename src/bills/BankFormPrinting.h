// The payment list's bank-form actions "设计", "预览" and "打印": the chosen template of the strip
// is found among the account's templates, its file loaded into `BillRep` (cleared first), and the
// designer, the preview or the print run over the organization profile, the chosen template's
// row and the payment under the list's cursor.
#pragma once

#include "bills/BankFormTemplates.h"
#include "data/Refusal.h"

#include <optional>

class Dataset;
class ReportComponent;

enum class BankFormAction { Design, Preview, Print };

class BankFormPrinting {
public:
    // The control a refusal may focus: the strip.
    static inline const QString Strip = QStringLiteral("Clv");

    // `templates` is the list's `Tpaybank`, `payments` its `Tpaybill`; relative template paths
    // are taken from `programFolder`.
    BankFormPrinting(ReportComponent& billRep, Dataset& templates, Dataset& payments, QString programFolder);

    // Runs the action on the chosen item (none when nothing is selected). A refusal is the message
    // to show. Throws ReportError, naming the file, for a template that cannot be read or whose
    // expressions are faulty: nothing is shown or printed then.
    Verdict run(BankFormAction action, const std::optional<StripItem>& chosen);

private:
    // Makes the chosen template's row current; false when no row has its name.
    bool findChosen(const StripItem& chosen);

    ReportComponent& m_billRep;
    Dataset& m_templates;
    Dataset& m_payments;
    QString m_programFolder;
};
