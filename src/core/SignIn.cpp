#include "SignIn.h"

#include "DbError.h"
#include "Jdm.h"
#include "PasswordHash.h"

SignInResult SignIn::attempt(TJdm& jdm, const QString& databasePath, const QString& user,
                             const QString& password) {
    SignInResult result;
    if (user.isEmpty()) {
        result.refusal = Refusal{QStringLiteral("系统提示：用户名不能为空！"), QStringLiteral("Luser")};
        return result;
    }
    if (password.isEmpty()) {
        result.refusal = Refusal{QStringLiteral("系统提示：密码不能为空！"), QStringLiteral("lpass")};
        return result;
    }
    try {
        jdm.disconnect();
        jdm.connect(databasePath);
    } catch (const DbError&) {
        result.refusal = Refusal{ConnectionFailed, {}};
        return result;
    }

    SignInContext& ctx = jdm.context();
    ctx.loginUser.clear();
    ctx.accYear = 0;
    ctx.accMonth = 0;

    auto users = jdm.makeDataset(QStringLiteral("Tuser"));
    users->open();
    if (!users->locate(QStringLiteral("Fuser"), user)) {
        result.refusal = Refusal{QStringLiteral("系统提示：该用户不存在！"), QStringLiteral("Luser")};
        return result;
    }
    if (!PasswordHash::verify(users->currentValue(QStringLiteral("Fpass")).toString(), password)) {
        result.refusal = Refusal{QStringLiteral("系统提示：密码不对，请检测！"), QStringLiteral("lpass")};
        return result;
    }

    ctx.loginUser = user;
    ctx.signedIn = true;
    auto system = jdm.makeDataset(QStringLiteral("Tsystem"));
    system->open();
    if (!system->isEmpty()) {
        // A null column leaves the value it had.
        if (const QVariant y = system->value(0, QStringLiteral("Faccyea")); y.isValid())
            ctx.accYear = quint16(y.toLongLong());
        if (const QVariant m = system->value(0, QStringLiteral("Faccmon")); m.isValid())
            ctx.accMonth = quint16(m.toLongLong());
        if (const QVariant s = system->value(0, QStringLiteral("Faccsdate")); s.isValid())
            ctx.accStartDate = s.toDate();
        if (const QVariant e = system->value(0, QStringLiteral("Faccedate")); e.isValid())
            ctx.accEndDate = e.toDate();
        result.booksStarted = system->value(0, QStringLiteral("Fsysini")).toBool();
    }
    auto corp = jdm.makeDataset(QStringLiteral("Tcorp"));
    corp->open();
    if (!corp->isEmpty())
        result.corpName = corp->value(0, QStringLiteral("Fname")).toString();
    for (const RightItems& r : Rights::table())
        result.rights.insert(r.column, users->currentValue(r.column).toBool());
    return result;
}

QString SignIn::periodText(quint16 year, quint16 month) {
    return QStringLiteral("%1年%2").arg(year).arg(month);
}
