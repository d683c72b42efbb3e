// Writes a sheet as comma-separated values in UTF-8 with a byte order mark, which spreadsheet
// programs need to read Chinese text right.
#pragma once

#include "export/ExportProgress.h"

#include <QString>

class SheetSource;

// False when cancelled; throws WriteFailure.
bool writeCsv(SheetSource& source, const QString& path, ExportProgress& progress);
