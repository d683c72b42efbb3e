// The arguments of tesvor-admin's report commands:
//   render TEMPLATE [--data ROWS] --pdf OUT [--today YYYY-MM-DD] [--test-print]
//   preview|design TEMPLATE [--data ROWS] [--today YYYY-MM-DD] [--bill]
#pragma once

#include "report/RowsReport.h"

#include <QStringList>

enum class ReportCommandKind { Render, Preview, Design };

struct ReportArguments {
    RowsReport report;
    QString pdfPath;
    bool testPrint = false; // render: print the template's guides too
    bool bankForms = false; // preview, design: the bank-form component's settings
};

// Parses what follows the command's name into `parsed`, whose date is `today` unless --today gives
// one. Returns what is wrong, empty when all is well.
QString parseReportArguments(const QStringList& args, ReportCommandKind command, const QDate& today,
                             ReportArguments& parsed);
// "用法：render 模板.apt …": the command's arguments, for a message after a wrong one.
QString reportCommandUsage(ReportCommandKind command);
