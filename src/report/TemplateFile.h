// Reads and writes report templates in the .apt text format (docs/apt-format.md).
// A file that cannot be read raises a ReportError naming the file and the line.
#pragma once

#include "report/ReportTemplate.h"

namespace TemplateFile {

constexpr int FormatVersion = 1;

ReportTemplate read(const QString& path);
// Reads from text; `fileName` only names the source in messages.
ReportTemplate parse(const QString& text, const QString& fileName);
QString toText(const ReportTemplate& report);
// Writes through a temporary file, so a failed save leaves the old file intact.
void write(const ReportTemplate& report, const QString& path);

} // namespace TemplateFile
