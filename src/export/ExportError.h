// Why an export could not be written: the message names the file, for the user to read as is.
#pragma once

#include <QString>

#include <stdexcept>

class ExportError : public std::runtime_error {
public:
    ExportError(const QString& fileName, const QString& reason);
    // "系统提示：无法写入文件 D:\账目\收款.xls！" and, on a second line, the reason.
    QString message() const { return m_message; }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QString m_message;
};

// Raised inside the writers, which write a temporary file; the export names the chosen file.
struct WriteFailure {
    QString reason;
};

// A short Chinese reason for a failed system call's error number.
QString describeSystemError(int errorNumber);
