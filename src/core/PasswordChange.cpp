#include "core/PasswordChange.h"

#include "audit/AuditedWrite.h"
#include "data/Dataset.h"
#include "data/PasswordHash.h"

Verdict PasswordChange::apply(Dataset& users, const QString& loginUser, const PasswordChangeForm& form) {
    if (form.oldPassword.isEmpty())
        return Refusal{QStringLiteral("系统提示：旧密码不能为空！"), QStringLiteral("oldpas")};
    if (form.newPassword.isEmpty())
        return Refusal{QStringLiteral("系统提示：密码不能为空！"), QStringLiteral("newpas")};
    if (form.confirmation.isEmpty())
        return Refusal{QStringLiteral("系统提示：密码不能为空！"), QStringLiteral("conpas")};
    if (form.newPassword != form.confirmation)
        return Refusal{QStringLiteral("系统提示：密码不一致，请重输入！"), QStringLiteral("newpas")};
    if (!users.locate(QStringLiteral("Fuser"), loginUser))
        return Refusal{QStringLiteral("系统提示：该登录用户不存在！"), {}};
    if (!PasswordHash::verify(users.currentValue(QStringLiteral("Fpass")).toString(), form.oldPassword))
        return Refusal{QStringLiteral("系统提示：旧密码错误！"), {}};
    AuditedWrite::edit(users, users.currentRow(),
                       {{QStringLiteral("Fpass"), PasswordHash::hash(form.confirmation)}});
    return std::nullopt;
}
