// The report commands of tesvor-admin: render a template to PDF without a display, and open the
// preview or the designer on a template and a rows file (docs/rows-format.md).
#pragma once

#include <QStringList>
#include <QTextStream>

class FunctionTable;

// The engine's functions and the program's bill functions, as the running program has them.
const FunctionTable& adminReportFunctions();

int renderCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err);
int previewCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err);
int designCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err);
