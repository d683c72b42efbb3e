// Why a backup, compaction or restore did not happen, in words for the person who asked for it.
// Whatever the step, the database file is as it was before.
#pragma once

#include <QString>

#include <stdexcept>

class MaintenanceError : public std::runtime_error {
public:
    explicit MaintenanceError(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};
