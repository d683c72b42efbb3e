// Why a file could not be written, in short words for the user. It does not name the file: the
// caller knows which file the user chose and puts the reason into its own message.
#pragma once

#include "io/TesvorError.h"

class WriteFailure : public TesvorError {
public:
    explicit WriteFailure(const QString& reason)
        : TesvorError(reason) {}
    // The reason for a failed system call's error number ("磁盘空间不足。").
    static WriteFailure fromErrorNumber(int errorNumber);

    QString reason() const { return message(); }
};
