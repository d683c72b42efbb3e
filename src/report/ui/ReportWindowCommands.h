// `preview TEMPLATE [--data ROWS] [--bill]` and `design TEMPLATE [--data ROWS] [--bill]`: open the
// preview or the designer on a template over the rows of a rows file, with the settings of the
// list-report component or, with --bill, of the bank-form component. Need a QApplication;
// messages go to standard error; return the exit code.
#pragma once

#include "report/FunctionTable.h"

#include <QStringList>

int runPreviewCommand(const QStringList& args, const FunctionTable& functions);
int runDesignCommand(const QStringList& args, const FunctionTable& functions);
