#include "masterdata/AccountPickRules.h"

#include "data/Database.h"
#include "data/Statement.h"

QString AccountPickRules::nameOf(Database& db, const QString& number) {
    Statement st = db.prepare(QStringLiteral("SELECT Fname FROM Taccount WHERE Fnumb = ?"));
    st.bind(1, number);
    return st.step() ? st.value(0).toString() : QString();
}

bool AccountPickRules::exists(Database& db, const QString& number) {
    Statement st = db.prepare(QStringLiteral("SELECT 1 FROM Taccount WHERE Fnumb = ?"));
    st.bind(1, number);
    return st.step();
}

Verdict AccountPickRules::confirm(const QString& number, const QString& name) {
    const QString numberBox = QStringLiteral("anumb");
    if (number.isEmpty())
        return Refusal{QStringLiteral("系统提示：选择账户编码不能为空！"), numberBox};
    if (name.isEmpty())
        return Refusal{QStringLiteral("系统提示：选择账户名称不能为空！"), numberBox};
    return std::nullopt;
}
