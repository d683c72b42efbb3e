// Compaction of the database file in place: a compacted copy written beside it with the same
// password, proven (it opens, passes the integrity check, holds as many rows in every table),
// synced, and renamed over the file once the file is closed with its WAL merged. A compaction that
// fails at any step leaves the file byte for byte as it was. The file must not be open elsewhere,
// this program's own connection included.
#pragma once

#include "core/MaintenanceStep.h"

#include <QString>

// Throws MaintenanceError.
void compactDatabase(const QString& path, const StepProbe& probe = {});
