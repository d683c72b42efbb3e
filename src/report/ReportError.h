// The one error the report engine raises: a template that cannot be read, an expression that does
// not parse or evaluate, a file that cannot be written. Its text is shown to the user as it is.
#pragma once

#include "io/TesvorError.h"

class ReportError : public TesvorError {
public:
    using TesvorError::TesvorError;
};
