// Reads the worksheet of a written .xlsx back: libxlsxwriter does not notice when its temporary
// files cannot be written (a full disk) and then packs a cut-off sheet without an error.
#pragma once

#include <QString>

// The rows in the packed first worksheet; -1 when the sheet cannot be read to its end.
int packedWorksheetRows(const QString& path);
