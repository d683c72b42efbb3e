#include "io/TesvorError.h"

TesvorError::TesvorError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

TesvorError::TesvorError(const std::string& message)
    : std::runtime_error(message) {}

TesvorError::TesvorError(const char* message)
    : std::runtime_error(message) {}
