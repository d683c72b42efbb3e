#include "bills/BillNumbering.h"

#include "bills/BillKindRules.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Statement.h"

BillNumbering::NextNumber BillNumbering::peek(Database& db, BillKind kind) {
    const BillKindDescription& d = BillKindRules::of(kind);
    // The row must be there to be locked: a book without it gets it now, and a second seat doing
    // the same at once inserts nothing.
    db.prepare(db.dialect().insertIfMissing(QStringLiteral("Tbillnumber"), {QStringLiteral("Fkey")}))
        .bind(1, 1)
        .run();
    Statement st = db.prepare(QStringLiteral("SELECT %1, %2 FROM Tbillnumber ORDER BY Fkey LIMIT 1%3")
                                  .arg(d.prefixColumn, d.counterColumn, db.dialect().rowLock()));
    QString prefix;
    qint64 counter = 1001;
    if (st.step()) {
        prefix = st.text(0); // a null prefix reads as the empty one
        if (!st.isNull(1))
            counter = st.integer(1) + 1;
    }
    return {prefix + QString::number(counter), counter};
}

QString BillNumbering::refusal(const NextNumber& next) {
    if (next.counter > MaxCounter)
        return QStringLiteral("系统提示：单据序号已到上限 %1，不能再开单据！").arg(MaxCounter);
    if (next.number.size() > MaxLength)
        return QStringLiteral("系统提示：单据号“%1”超过 %2 个字符，请缩短单据号前缀！")
            .arg(next.number, QString::number(MaxLength));
    return {};
}

void BillNumbering::take(Database& db, BillKind kind, const NextNumber& next) {
    const QString& column = BillKindRules::of(kind).counterColumn;
    db.prepare(QStringLiteral("UPDATE Tbillnumber SET %1 = ?").arg(column)).bind(1, next.counter).run();
}
