// The rights of a user and the navigation items each one shows or hides at sign-in, as
// the navigation table gives them.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct RightItems {
    QString column;    // the right's column in Tuser ("Frecbill")
    QStringList items; // the navigation items it governs ("recbillitem")
};

using UserRights = QHash<QString, bool>; // by right column

namespace Rights {
// In the order sign-in applies them.
const QList<RightItems>& table();
// The item governed by the system record rather than by a right.
inline const QString OpeningItem = QStringLiteral("sysiniitem");
// The items that work on the database file as a whole: compaction, and the restore that puts a
// backup file in its place. Books on a server are neither: the server keeps its own storage, and
// restoring books several seats share is a move into an empty database, by tesvor-admin.
inline const QStringList FileOnlyItems = {QStringLiteral("compitem"), QStringLiteral("restoreitem")};
// Visibility of every item that sign-in decides: the rights' items, the opening-balance item,
// hidden once the books have been started, and the file's own items, hidden on a server.
QHash<QString, bool> navigationVisibility(const UserRights& rights, bool booksStarted, bool onServer);
} // namespace Rights
