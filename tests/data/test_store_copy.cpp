// Moving the books into another store: every table copied as it is, keys and all, into a target
// that holds no books; a target with books refused naming the table, and a copy whose proof fails
// rolled back, the target as it was in both. In the run on the tests' server the books come from
// the server and go to it, and the new files are made from the server's books.
#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "data/SchemaModel.h"
#include "data/Statement.h"
#include "data/StoreCopy.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Rows = QList<QVariantList>;

// Every row of every table of the books, as the store gives them back, in key order.
QMap<QString, Rows> contents(Database& db) {
    QMap<QString, Rows> all;
    for (const SchemaModel::Table& table : SchemaModel::tables()) {
        if (table.work)
            continue;
        Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table.name));
        Rows rows;
        while (st.step()) {
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            rows << row;
        }
        all.insert(table.name, rows);
    }
    return all;
}

// A book worked in: the sample ledger and bills, a second user, a deleted account's key left behind.
void workIn(Database& db) {
    SampleBooks::write(db);
    db.prepare(QStringLiteral("INSERT INTO Tuser (Fuser, Fpass) VALUES (?, ?)"))
        .bindAll({QStringLiteral("出纳"), QStringLiteral("x")})
        .run();
}

} // namespace

class TestStoreCopy : public QObject {
    Q_OBJECT

    TempDatabase m_source;

private slots:
    void initTestCase() { workIn(*m_source.open()); }

    void intoANewFileEveryRowAsItIs() {
        const std::unique_ptr<Database> source = m_source.open();
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath(QStringLiteral("copy.mdb"));
        int proven = 0;
        const StoreCopy::Tally copied = StoreCopy::intoNewFile(*source, target, [&](Database& db) {
            ++proven;
            // The proof sees the copy before its commit.
            return db.transactionDepth() > 0 ? QStringList() : QStringList{QStringLiteral("no transaction")};
        });
        QCOMPARE(proven, 1);
        // Nothing is left under a temporary name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("copy.mdb")});
        {
            // One self-contained file, as every copy of the books.
            const std::unique_ptr<Database> copy = Database::openExclusive(target);
            Statement mode = copy->prepare(QStringLiteral("PRAGMA journal_mode"));
            QVERIFY(mode.step());
            QCOMPARE(mode.text(0), QStringLiteral("delete"));
        }
        const std::unique_ptr<Database> copy = Database::open(target);
        QCOMPARE(contents(*copy), contents(*source));
        QCOMPARE(copied, StoreCopy::tally(*source));
        QVERIFY(copied.value(QStringLiteral("Taccdet")).rows > 0);
        QVERIFY(copied.value(QStringLiteral("Trecpaybill")).moneySums.value(QStringLiteral("Fdebi")) > 0);
    }

    // A new row after the copy takes the key after the highest copied, never one already there.
    void keysGoOnAfterTheCopied() {
        const std::unique_ptr<Database> source = m_source.open();
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath(QStringLiteral("copy.mdb"));
        StoreCopy::intoNewFile(*source, target);
        const std::unique_ptr<Database> copy = Database::open(target);
        Statement top = copy->prepare(QStringLiteral("SELECT max(Fkey) FROM Tuser"));
        QVERIFY(top.step());
        const qint64 highest = top.integer(0);
        QVERIFY(highest > 1);
        copy->prepare(QStringLiteral("INSERT INTO Tuser (Fuser, Fpass) VALUES ('新人', 'x')")).run();
        QCOMPARE(copy->lastInsertRowId(), highest + 1);
    }

    // The delivered defaults of a new book (its first user, the number prefixes, the cash
    // denominations) give way to the source's rows.
    void aDeliveredBookTakesTheBooks() {
        TempDatabase target;
        const std::unique_ptr<Database> source = m_source.open();
        const std::unique_ptr<Database> db = target.open();
        StoreCopy::copy(*source, *db);
        QCOMPARE(contents(*db), contents(*source));
        // The next key follows the highest one copied.
        Statement top = db->prepare(QStringLiteral("SELECT max(Fkey) FROM Tuser"));
        QVERIFY(top.step());
        const qint64 highest = top.integer(0);
        db->prepare(QStringLiteral("INSERT INTO Tuser (Fuser, Fpass) VALUES ('新人', 'x')")).run();
        QCOMPARE(db->lastInsertRowId(), highest + 1);
    }

    void aBookIsRefused_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("a second user") << "INSERT INTO Tuser (Fuser, Fpass) VALUES ('出纳', 'x')"
                                       << "Tuser";
        QTest::newRow("an account")
            << "INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '现金', '现金')"
            << "Taccount";
    }
    void aBookIsRefused() {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        TempDatabase target;
        target.exec(sql);
        const std::unique_ptr<Database> db = target.open();
        const QMap<QString, Rows> before = contents(*db);
        const std::unique_ptr<Database> source = m_source.open();
        try {
            StoreCopy::copy(*source, *db);
            QFAIL("a target with books was written");
        } catch (const StoreCopyError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("目标数据库已有账簿（表 %1 有").arg(table)),
                     qPrintable(e.message()));
        }
        QCOMPARE(db->transactionDepth(), 0);
        QCOMPARE(contents(*db), before);
    }

    // Whatever the proof finds rolls the whole copy back and is named.
    void aFailedProofRollsBack() {
        TempDatabase target;
        const std::unique_ptr<Database> db = target.open();
        const QMap<QString, Rows> before = contents(*db);
        const std::unique_ptr<Database> source = m_source.open();
        try {
            StoreCopy::copy(*source, *db, [](Database&) {
                return QStringList{QStringLiteral("账簿：Taccdet 第 3 行余额不对")};
            });
            QFAIL("a copy that failed its proof was kept");
        } catch (const StoreCopyError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("复制未通过核对，目标数据库未改动：账簿：Taccdet 第 3 行余额不对"));
        }
        QCOMPARE(contents(*db), before);
        // A new file is not left behind either.
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("copy.mdb"));
        QVERIFY_THROWS_EXCEPTION(StoreCopyError, StoreCopy::intoNewFile(*source, file, [](Database&) {
                                     return QStringList{QStringLiteral("x")};
                                 }));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

TESVOR_TEST_MAIN(TestStoreCopy)
#include "test_store_copy.moc"
