// Reads and writes report templates in the .apt text format (docs/apt-format.md).
// A file that cannot be read raises a ReportError naming the file and the line.
#pragma once

#include "report/ReportTemplate.h"

namespace TemplateFile {

// The newest version this program reads. A file is written with the lowest version that holds
// what it uses, so a template without the newer attributes stays readable by older programs.
constexpr int FormatVersion = 2;
int versionNeeded(const ReportTemplate& report);

ReportTemplate read(const QString& path);
// Reads from text; `fileName` only names the source in messages.
ReportTemplate parse(const QString& text, const QString& fileName);
QString toText(const ReportTemplate& report);
// Writes through a temporary file, so a failed save leaves the old file intact.
void write(const ReportTemplate& report, const QString& path);

} // namespace TemplateFile
