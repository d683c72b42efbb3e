// The report commands of tesvor-admin: render a template to PDF without a display, and open the
// preview or the designer on a template and a rows file (docs/rows-format.md).
#pragma once

#include "data/StoreAddress.h"

#include <QDate>
#include <QStringList>
#include <QTextStream>

class Database;
class FunctionTable;
class ReportDataSource;

// The engine's functions and the program's bill functions, as the running program has them.
const FunctionTable& adminReportFunctions();

// Writes the rows, under the name `reportName`, to a PDF through a template: `templatePath`, or the
// shipped `templateFile` beside the program when it is empty; the organization profile is there as
// 单位信息. Throws ReportError when the template or the file cannot be read or written.
void writeReportPdf(Database& db, ReportDataSource& rows, const QString& reportName,
                    const QString& templateFile, const QString& templatePath, const QDate& today,
                    const QString& pdf);

int renderCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
int previewCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
int designCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
