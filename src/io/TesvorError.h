// The root of every error Tesvor raises: its text is meant for the user, so the general error
// display can show any of them as it is. It sits in the lowest library so that all may derive from it.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

class TesvorError : public std::runtime_error {
public:
    explicit TesvorError(const QString& message);
    // UTF-8 text, as the database engine and the standard library give it.
    explicit TesvorError(const std::string& message);
    explicit TesvorError(const char* message);

    QString message() const { return QString::fromUtf8(what()); }
};
