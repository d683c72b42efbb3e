// Why a backup, compaction or restore did not happen, in words for the person who asked for it.
// Whatever the step, the database file is as it was before.
#pragma once

#include "io/TesvorError.h"

class MaintenanceError : public TesvorError {
public:
    using TesvorError::TesvorError;
};
