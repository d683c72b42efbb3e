#include "core/SignIn.h"

#include "data/DbError.h"
#include "data/Jdm.h"
#include "data/PasswordHash.h"
#include "io/ProgramLog.h"

#include <QDir>

namespace {
// Steps after connecting: the user, the password, then the sign-in context. The context is
// changed only once every read has succeeded.
SignInResult readUser(TJdm& jdm, const QString& user, const QString& password) {
    SignInResult result;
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
    for (const RightItems& r : Rights::table())
        result.rights.insert(r.column, users->currentValue(r.column).toBool());

    SignInContext loaded = jdm.context();
    auto system = jdm.makeDataset(QStringLiteral("Tsystem"));
    system->open();
    if (!system->isEmpty()) {
        // A null column leaves the value it had.
        if (const QVariant y = system->value(0, QStringLiteral("Faccyea")); y.isValid())
            loaded.accYear = quint16(y.toLongLong());
        if (const QVariant m = system->value(0, QStringLiteral("Faccmon")); m.isValid())
            loaded.accMonth = quint16(m.toLongLong());
        if (const QVariant s = system->value(0, QStringLiteral("Faccsdate")); s.isValid())
            loaded.accStartDate = s.toDate();
        if (const QVariant e = system->value(0, QStringLiteral("Faccedate")); e.isValid())
            loaded.accEndDate = e.toDate();
        result.booksStarted = system->value(0, QStringLiteral("Fsysini")).toBool();
    }
    auto corp = jdm.makeDataset(QStringLiteral("Tcorp"));
    corp->open();
    if (!corp->isEmpty())
        result.corpName = corp->value(0, QStringLiteral("Fname")).toString();

    loaded.loginUser = user;
    loaded.signedIn = true;
    jdm.db().setActor(user);
    jdm.context() = loaded;
    return result;
}

// The screen keeps its short message; the log in the books' local folder keeps why.
SignInResult refuseConnection(TJdm& jdm, const StoreAddress& store, const DbError& error,
                              const QString& message) {
    jdm.disconnect();
    jdm.context().signedIn = false;
    // A server's books log into the person's data folder, which the first start may find missing;
    // a file's folder is never made here.
    if (store.kind() == StoreAddress::Kind::Server)
        QDir().mkpath(store.localFolder());
    ProgramLog(store.localFolder())
        .write(QStringLiteral("登录时连接数据库 %1 失败：%2%3")
                   .arg(store.kind() == StoreAddress::Kind::File ? store.path() : store.displayText(),
                        error.message(),
                        error.engineText().isEmpty() ? QString()
                                                     : QStringLiteral("（") + error.engineText() + u'）'));
    SignInResult result;
    result.refusal = Refusal{message, {}};
    return result;
}
} // namespace

SignInResult SignIn::attempt(TJdm& jdm, const StoreAddress& store, const QString& user,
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
    SignInContext& ctx = jdm.context();
    if (store.kind() == StoreAddress::Kind::File && !jdm.session().take(store.path())) {
        jdm.disconnect();
        ctx.signedIn = false;
        result.refusal = Refusal{OpenElsewhere, {}};
        return result;
    }
    try {
        jdm.disconnect();
        jdm.connect(store);
        ctx.loginUser.clear();
        ctx.accYear = 0;
        ctx.accMonth = 0;
        return readUser(jdm, user, password);
    } catch (const DbNewerSchemaError& e) {
        return refuseConnection(jdm, store, e, newerDatabaseMessage(e.version()));
    } catch (const DbError& e) {
        // A file that opens but fails while its tables are read is as unusable as a missing one.
        result = refuseConnection(jdm, store, e, ConnectionFailed);
        result.serverPasswordNeeded = store.kind() == StoreAddress::Kind::Server &&
                                      e.failure() == DbFailure::Auth && !store.hasPassword();
        return result;
    }
}

QString SignIn::newerDatabaseMessage(int version) {
    return QStringLiteral("系统提示:数据库版本 %1 比本程序新，请使用新版程序!").arg(version);
}

QString SignIn::periodText(quint16 year, quint16 month) {
    // The system record holds no period before the books are started.
    if (year == 0 || month == 0)
        return QStringLiteral("未启用");
    return QStringLiteral("%1年%2").arg(year).arg(month);
}
