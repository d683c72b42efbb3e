// The bank-form templates ("银行单据"): the list, the entry form whose bank is chosen from the
// banks of the accounts, and "设计" on a template, which stores the file a new design was saved to.
#pragma once

#include "data/Refusal.h"
#include "records/RecordForm.h"
#include "records/RecordList.h"

class Database;
class Dataset;
class ReportComponent;
class ReportDataSource;

namespace BankBillRules {
// The banks of the accounts, each once, in ascending order.
QStringList banks(Database& db);
RecordList list();
RecordForm form(const QStringList& banks);
// What the designer of a template sees besides the organization profile: the paying account and
// the payment, as datasets without rows.
struct DesignData {
    ReportDataSource* account = nullptr;
    ReportDataSource* payment = nullptr;
};
// "设计" on the current row of `templates`: its file in the designer, or, for a template without
// a file, an empty design whose saved file is then stored in the row. A refusal is the message to
// show. Throws ReportError, naming the file, for a template that cannot be read.
Verdict design(ReportComponent& billRep, Dataset& templates, const DesignData& data,
               const QString& programFolder);
} // namespace BankBillRules
