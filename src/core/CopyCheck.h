// Proves a copy of the database before it takes a file's place: it opens with the database
// password as a Tesvor database of this program's version, passes the engine's integrity check
// and, where the original's counts are given, holds as many rows in every table.
#pragma once

#include <QMap>
#include <QString>

// Throws MaintenanceError saying what is wrong with the copy.
void checkCopy(const QString& path, const QMap<QString, qint64>& expectedRows = {});
