// The one error the report engine raises: a template that cannot be read, an expression that does
// not parse or evaluate, a file that cannot be written. Its text is shown to the user as it is.
#pragma once

#include <QString>

#include <stdexcept>

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
