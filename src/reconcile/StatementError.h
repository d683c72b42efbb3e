// Why a statement could not be imported as a whole (no such account, a file that cannot be read,
// no header the layouts know); refusals of single lines are reported with the import instead.
#pragma once

#include "io/TesvorError.h"

class StatementError : public TesvorError {
public:
    using TesvorError::TesvorError;
};
