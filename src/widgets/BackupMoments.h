// Where a window tells the program that it is about to do something hard to undo (start the
// books, close a month or reverse a closing, import a statement), so that a copy of the database
// is kept first. A copy that cannot be made never stops the work.
#pragma once

#include <QString>

// The reasons a copy is kept, as the copy's name carries them.
namespace BackupReason {
inline const QString BeforeStart = QStringLiteral("启用前");
inline const QString BeforeClosing = QStringLiteral("结账前");
inline const QString BeforeReversal = QStringLiteral("撤消结账前");
inline const QString BeforeImport = QStringLiteral("导入对账单前");
inline const QString BeforeVouchers = QStringLiteral("凭证交接前");
inline const QString AtExit = QStringLiteral("退出时");
} // namespace BackupReason

class BackupMoments {
public:
    virtual ~BackupMoments() = default;
    virtual void before(const QString& reason) = 0;
};
