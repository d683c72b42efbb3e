// `render TEMPLATE --data ROWS --pdf OUT [--today YYYY-MM-DD] [--test-print]`: prepares a template
// over the rows of a rows file and writes the PDF, without a display. Needs a QGuiApplication
// (the offscreen platform will do). Messages go to standard error; returns the exit code.
#pragma once

#include "report/FunctionTable.h"
#include "report/RowsFile.h"

#include <QStringList>

struct ReportCommandInput {
    QString templatePath;
    QString rowsPath;
    QString pdfPath;
    QDate today;
    bool testPrint = false;
};

// Parses the arguments after the command's name; returns an error text, empty when all is well.
QString parseReportCommand(const QStringList& args, ReportCommandInput& input, bool needsPdf);

int runRenderCommand(const QStringList& args, const FunctionTable& functions);
