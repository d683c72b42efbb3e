// The database file taken for this process alone while it is compacted or replaced, and let go
// again with nothing of it left in a WAL file, which the engine would otherwise replay into the
// file that takes its place.
#pragma once

#include <QString>

#include <memory>

class Database;

// Throws MaintenanceError when another program has the file open; passes on DbOpenError when the
// file is no usable Tesvor database.
std::unique_ptr<Database> holdDatabase(const QString& path);
// Closes the connection; throws MaintenanceError when a WAL file stays behind.
void releaseDatabase(std::unique_ptr<Database> db);
