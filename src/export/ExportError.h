// Why an export could not be written: the message names the file, for the user to read as is.
#pragma once

#include "io/TesvorError.h"

class ExportError : public TesvorError {
public:
    ExportError(const QString& fileName, const QString& reason);
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
