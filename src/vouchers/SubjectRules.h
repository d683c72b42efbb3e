// The chart of subjects as a declared list and entry form: code, name, balance direction and
// whether the subject is a leaf; a subject named by an account, description, client or vendor
// cannot be deleted.
#pragma once

#include "records/RecordForm.h"
#include "records/RecordList.h"

namespace SubjectRules {
// "导入…": the chart from the accountant's spreadsheet (SubjectImport).
inline const QString ImportButton = QStringLiteral("importbtn");
RecordList list();
const RecordForm& form();
Verdict checkDeletion(Database& db, const QString& code);
} // namespace SubjectRules
