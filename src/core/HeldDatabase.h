// The database file taken for this process alone while it is compacted or replaced. Whoever opens
// the file meanwhile waits for it, and then finds it whole, before or after.
#pragma once

#include <QString>

#include <memory>

class Database;

// Throws MaintenanceError when another program has the file open; passes on DbOpenError when the
// file is no usable Tesvor database. Closing the connection lets the file go.
std::unique_ptr<Database> holdDatabase(const QString& path);
