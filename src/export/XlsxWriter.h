// Writes a sheet as an Office Open XML workbook (.xlsx) through libxlsxwriter, streaming the rows
// so that memory stays flat however many there are.
#pragma once

#include "export/ExportProgress.h"

#include <QString>

class SheetSource;

// False when cancelled; throws WriteFailure.
bool writeXlsx(SheetSource& source, const QString& path, ExportProgress& progress);
