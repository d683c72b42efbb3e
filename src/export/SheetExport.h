// Exports a sheet to a spreadsheet file: a header row of captions, then every row, written under
// a temporary name and moved onto the chosen name only when complete.
#pragma once

#include "export/ExportError.h"
#include "export/ExportProgress.h"
#include "export/SheetFormat.h"
#include "export/SheetSource.h"

enum class ExportOutcome { Written, Cancelled };

// Throws ExportError when the file cannot be written; then, as after a cancel, nothing is left
// under the chosen name but what was there before.
ExportOutcome exportSheet(SheetSource& source, const QString& path, SheetFormat format,
                          const ExportProgressCallback& progress = {});
