// Puts a backup in place of the database file. The backup is copied beside the file, with what a
// WAL beside it holds folded in, and proven a sound Tesvor database of this program's version and
// schema before anything else happens; the current file is kept as a dated copy beside it; then
// the copy goes into the held file in one transaction (or, where there is no file or it no longer
// opens, is renamed into place). Refused while another program has the file open.
#pragma once

#include "core/MaintenanceStep.h"

#include <QDate>
#include <QString>

// Returns the dated copy of the file it replaced, empty when there was no file. Throws
// MaintenanceError; the database file is then as it was.
QString restoreDatabase(const QString& backup, const QString& path, const QDate& today,
                        const StepProbe& probe = {});
