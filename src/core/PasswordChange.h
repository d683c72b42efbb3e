// Changing the signed-in user's own password: the checks in their order, then the new hash.
#pragma once

#include "data/Refusal.h"

class Dataset;

struct PasswordChangeForm {
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};

namespace PasswordChange {
inline const QString Done = QStringLiteral("系统提示：密码更改成功！");
// `users` is an open Tuser dataset; on success the user's row holds the new password's hash.
Verdict apply(Dataset& users, const QString& loginUser, const PasswordChangeForm& form);
} // namespace PasswordChange
