// The compact row store behind every dataset: each kind of value comes back as it went in, null
// stays apart from the empty text and from zero, and rows can be revised and removed.
#include "data/Money.h"
#include "data/RowStore.h"
#include "support/TestMain.h"

#include <QDate>

namespace {
const QList<FieldKind> Kinds = {FieldKind::Text, FieldKind::Integer, FieldKind::Money, FieldKind::Date,
                                FieldKind::Boolean};

QVariant money(qint64 cents) {
    return QVariant::fromValue(Money::fromCents(cents));
}

QList<QVariant> rowOf(const RowStore& store, int row) {
    QList<QVariant> values;
    for (int f = 0; f < Kinds.size(); ++f)
        values << store.value(row, f);
    return values;
}
} // namespace

class RowStoreTest : public QObject {
    Q_OBJECT
private slots:
    void valuesComeBackAsTheyWentIn_data() {
        QTest::addColumn<QList<QVariant>>("row");
        QTest::newRow("typical") << QList<QVariant>{QStringLiteral("杭州恒达机械设备有限公司"), qint64(2026),
                                                    money(123456789), QDate(2026, 12, 31), true};
        QTest::newRow("nulls") << QList<QVariant>{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        QTest::newRow("empty and zero")
            << QList<QVariant>{QString(""), qint64(0), money(0), QDate(2000, 1, 1), false};
        QTest::newRow("negative and extreme") << QList<QVariant>{
            QStringLiteral(" 前后空格 "), qint64(-7), money(-999999999999999999), QDate(1, 1, 1), false};
        QTest::newRow("largest money") << QList<QVariant>{
            QStringLiteral("x"), qint64(1) << 62, money(999999999999999999), QDate(9999, 12, 31), true};
    }
    void valuesComeBackAsTheyWentIn() {
        QFETCH(QList<QVariant>, row);
        RowStore store(Kinds);
        store.append(row);
        const QList<QVariant> back = rowOf(store, 0);
        for (int f = 0; f < Kinds.size(); ++f) {
            QCOMPARE(back[f].isValid(), row[f].isValid());
            QCOMPARE(back[f], row[f]);
        }
        QCOMPARE(back[0].isNull(), row[0].isNull());
    }

    void rowsAreRevisedAndRemoved() {
        RowStore store(Kinds);
        for (int i = 0; i < 4; ++i)
            store.append({QStringLiteral("客户%1").arg(i % 2), qint64(i), money(i * 100),
                          QDate(2024, 1, 1 + i), i % 2 == 1});
        QCOMPARE(store.size(), 4);
        store.set(1, {QStringLiteral("新名称"), qint64(10), QVariant(), QDate(), true});
        QCOMPARE(rowOf(store, 1),
                 (QList<QVariant>{QStringLiteral("新名称"), qint64(10), QVariant(), QVariant(), true}));
        store.removeAt(0);
        QCOMPARE(store.size(), 3);
        QCOMPARE(store.value(0, 0), QVariant(QStringLiteral("新名称")));
        QCOMPARE(store.value(1, 0), QVariant(QStringLiteral("客户0")));
        QCOMPARE(store.value(2, 2), money(300));
        store.clear();
        QVERIFY(store.isEmpty());
        store.append({QStringLiteral("再来"), QVariant(), QVariant(), QVariant(), QVariant()});
        QCOMPARE(store.value(0, 0), QVariant(QStringLiteral("再来")));
    }
};

TESVOR_TEST_MAIN(RowStoreTest)
#include "test_row_store.moc"
