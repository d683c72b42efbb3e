// Signing in: the checks in their order, opening the database, and loading the sign-in context
// from the system record.
#pragma once

#include "core/Rights.h"
#include "data/Refusal.h"
#include "data/StoreAddress.h"

class TJdm;

struct SignInResult {
    Verdict refusal; // set when the attempt failed; focus "Luser", "lpass" or none
    // The server refused the login for want of a password the address does not carry: the attempt
    // failed (refusal is set), and may be made again with the server's password.
    bool serverPasswordNeeded = false;
    UserRights rights; // of the signed-in user
    bool booksStarted = false;
    QString corpName; // the organization's name; null when the profile has none
};

namespace SignIn {
inline const QString ConnectionFailed = QStringLiteral("系统提示:数据库连接失败!");
// Two programs on one file would each book from the period they read at sign-in.
inline const QString OpenElsewhere = QStringLiteral("系统提示：数据库已被另一个 Tesvor 打开！");
// "系统提示:数据库版本 2 比本程序新，请使用新版程序!": the file was written by a newer program.
QString newerDatabaseMessage(int version);

// A failed connection is refused with ConnectionFailed (or newerDatabaseMessage); the reason behind
// it goes to the program's log in the books' local folder. A file another Tesvor works on is refused
// with OpenElsewhere and not opened at all; books on a server are shared by several seats, so no one
// holds them alone.
SignInResult attempt(TJdm& jdm, const StoreAddress& store, const QString& user, const QString& password);
// "2024年5": year, "年", month; no leading zero. "未启用" while the books are not started.
QString periodText(quint16 year, quint16 month);
} // namespace SignIn
