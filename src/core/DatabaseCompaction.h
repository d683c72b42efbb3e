// Compaction of the database file in place: a compacted copy written beside it with the same
// password and proven (it opens, passes the integrity check, holds as many rows in every table),
// then copied back page by page into the file while it is held, so the file never changes its name
// and nobody who opens it meanwhile can write into a file that is about to be replaced. A
// compaction that fails at any step leaves the file byte for byte as it was. The file must not be
// open elsewhere, this program's own connection included.
#pragma once

#include "core/MaintenanceStep.h"

#include <QString>

// Throws MaintenanceError.
void compactDatabase(const QString& path, const StepProbe& probe = {});
