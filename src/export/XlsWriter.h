// Writes a sheet as an Excel 97-2003 workbook: BIFF8 records in the "Workbook" stream of an OLE2
// compound file. More rows than a BIFF8 sheet holds go on in further sheets, each with the header.
#pragma once

#include "export/ExportProgress.h"

#include <QString>

class SheetSource;

// The data rows one BIFF8 sheet holds below its header row.
inline constexpr int XlsRowsPerSheet = 65535;

// False when cancelled; throws WriteFailure.
bool writeXls(SheetSource& source, const QString& path, ExportProgress& progress);
