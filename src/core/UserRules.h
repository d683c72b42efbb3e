// Users and their fourteen rights: the list, the entry form (a new user gets the initial password,
// stored as a hash), and the guard that keeps at least one user able to manage users.
#pragma once

#include "records/RecordForm.h"
#include "records/RecordList.h"

class Database;
class Dataset;

namespace UserRules {
// What a new user signs in with until changing it.
inline const QString InitialPassword = QStringLiteral("482915");
inline const QString LastAdministratorDeleted =
    QStringLiteral("系统提示：这是最后一个有用户管理权限的用户，不能删除！");
inline const QString LastAdministratorDemoted =
    QStringLiteral("系统提示：这是最后一个有用户管理权限的用户，不能取消其用户管理权限！");

RecordList list();
const RecordForm& form();
// Deleting the current user of `users` is refused when that user is the last who holds the
// users right: nobody could manage users (or sign in with the right) afterwards.
Verdict checkDeletion(Database& db, const Dataset& users);
} // namespace UserRules
