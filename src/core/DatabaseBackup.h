// A backup of the open database: SQLite's online backup, consistent while the program works on
// the file and whatever its WAL holds, written beside the chosen file, proven, synced and renamed
// into place. Books on a server are copied into a Tesvor file as one moment of theirs, so the
// backup opens anywhere. A file already at that name is replaced without a question, and only by a
// complete, sound copy.
#pragma once

#include "core/MaintenanceStep.h"

#include <QString>

class Database;

// Throws MaintenanceError; the target is then as it was.
void backupDatabase(Database& source, const QString& target, const StepProbe& probe = {});
