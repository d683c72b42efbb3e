// The preview or the designer on a template over the rows of a rows file, with the settings of the
// list-report component or of the bank-form component. Needs a QApplication.
#pragma once

#include "report/FunctionTable.h"
#include "report/RowsReport.h"

enum class ReportWindowKind { Preview, Designer };

// Returns when the modal window closes; throws ReportError when the files cannot be read. A
// template that does not exist yet opens in the designer, to be saved under its name.
void openReportWindow(ReportWindowKind kind, const RowsReport& report, bool bankForms,
                      const FunctionTable& functions);
