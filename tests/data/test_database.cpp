#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "data/PasswordHash.h"
#include "data/SchemaConformity.h"
#include "data/SchemaUpgrade.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <thread>

namespace {
// The bills' table as the third version had it, without the settlement (the engine cannot drop
// a column, so the table is made again from its own text less those columns).
void removeSettlementFields(Database& db) {
    QStringList indexes;
    Statement st = db.prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = 'Trecpaybill' AND type = 'index'"));
    while (st.step())
        indexes << st.text(0);
    Statement table = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Trecpaybill'"));
    table.step();
    QString sql = table.text(0);
    table.reset();
    sql.remove(QRegularExpression(QStringLiteral(",\\s*Fsettle\\s[^\\n]*\\n\\s*Fsettleno\\s[^\\n]*")));
    db.execute(QStringLiteral("DROP TABLE Trecpaybill"));
    db.execute(sql);
    for (const QString& index : indexes)
        db.execute(index);
    db.execute(QStringLiteral("DROP TABLE Tstatmatch; DROP TABLE Tbankstat; DROP TABLE Tstatbatch"));
}

// The sixth version kept no statement layouts mapped by hand.
void removeStatementProfiles(Database& db) {
    db.execute(QStringLiteral("DROP TABLE Tstatprofile"));
}

// The fifth version kept no settings.
void removeSettings(Database& db) {
    db.execute(QStringLiteral("DROP TABLE Tsetting"));
}

// A table made again from its own text less some columns, keeping its rows and those of its
// indexes that name none of them: the engine cannot drop a column.
void removeColumns(Database& db, const QString& tableName, const QStringList& removed) {
    Statement table = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"));
    table.bind(1, tableName);
    table.step();
    QString sql = table.text(0);
    table.reset();
    QList<std::pair<QString, QString>> found; // each index's name and statement
    Statement index = db.prepare(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE tbl_name = ? AND type = 'index' AND sql IS NOT NULL"));
    index.bind(1, tableName);
    while (index.step())
        found.append({index.text(0), index.text(1)});
    index.reset();
    QStringList indexes;
    for (const auto& [name, sqlOfIndex] : found) {
        db.execute(QStringLiteral("DROP INDEX %1").arg(name));
        if (std::none_of(removed.begin(), removed.end(),
                         [&](const QString& column) { return sqlOfIndex.contains(column); }))
            indexes << sqlOfIndex;
    }
    for (const QString& column : removed)
        // The column's line, its comment lines above, and the comma before them (not its own after).
        sql.remove(
            QRegularExpression(QStringLiteral(",(\\s*--[^\\n]*\\n)*\\s*%1\\s[^\\n]*[^,\\n]").arg(column)));
    QStringList columns;
    Statement info = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(tableName));
    while (info.step())
        if (!removed.contains(info.text(1)))
            columns << info.text(1);
    info.reset();
    // The legacy rename leaves other tables' references naming the table, as the made-again one is.
    db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON; ALTER TABLE %1 RENAME TO before_removal; "
                              "PRAGMA legacy_alter_table = OFF")
                   .arg(tableName));
    db.execute(sql);
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM before_removal; DROP TABLE before_removal")
                   .arg(tableName, columns.join(QStringLiteral(", "))));
    for (const QString& sqlOfIndex : indexes)
        db.execute(sqlOfIndex);
}

void removeUserColumn(Database& db, const QString& column) {
    removeColumns(db, QStringLiteral("Tuser"), {column});
}

// The seventh version had no right of bank reconciliation.
void removeBankReconciliationRight(Database& db) {
    removeUserColumn(db, QStringLiteral("Fbankrec"));
}

// The fourth version had no cash limit, no daily report and no cash counts, nor what came later.
void removeDailyFunds(Database& db) {
    removeBankReconciliationRight(db);
    removeStatementProfiles(db);
    removeSettings(db);
    db.execute(QStringLiteral(
        "DROP TABLE Tdaybal; DROP TABLE Tcashcountline; DROP TABLE Tcashcount; DROP TABLE Tcashdenom; "
        "DROP TABLE Taccount; "
        "CREATE TABLE Taccount (Fkey INTEGER PRIMARY KEY, Fnumb TEXT CHECK (length(Fnumb) <= 10), "
        "Fname TEXT CHECK (length(Fname) <= 40), Fbank TEXT CHECK (length(Fbank) <= 40), "
        "Facco TEXT CHECK (length(Facco) <= 30), Ftype TEXT CHECK (Ftype IN ('现金', '银行存款'))); "
        "CREATE UNIQUE INDEX Taccount_Fnumb ON Taccount (Fnumb)"));
}

// The eleventh version handed no vouchers over: no subjects, no hand-overs, no right to them.
void removeVoucherHandOver(Database& db) {
    db.execute(QStringLiteral("DROP TABLE Tsubject; DROP TABLE Tvoucherbatch"));
    const QStringList subject{QStringLiteral("Fsubject")};
    for (const char* table : {"Taccount", "Tclient", "Tvender", "Tdesc"})
        removeColumns(db, QString::fromLatin1(table), subject);
    removeColumns(db, QStringLiteral("Trecpaybill"),
                  {QStringLiteral("Fsubject"), QStringLiteral("Fbatch"), QStringLiteral("Fvoucprev")});
    removeColumns(db, QStringLiteral("Tbillbin"),
                  {QStringLiteral("Fsubject"), QStringLiteral("Fbatch"), QStringLiteral("Fvoucprev")});
    removeUserColumn(db, QStringLiteral("Fvoucher"));
}

// The tenth version had no recycle bin of bills, nor what came later.
void removeBillBin(Database& db) {
    removeVoucherHandOver(db);
    db.execute(QStringLiteral("DROP TABLE Tbillbin"));
}

// The ninth version kept no audit trail, nor what came later.
void removeAuditTrail(Database& db) {
    removeBillBin(db);
    db.execute(QStringLiteral("DROP TABLE Taudit"));
}

// The eighth version had no cheque register, no right to it, nor what came later.
void removeChequeRegister(Database& db) {
    removeAuditTrail(db);
    db.execute(QStringLiteral("DROP TABLE Tchequestep; DROP TABLE Tcheque; DROP TABLE Tchequebook"));
    removeUserColumn(db, QStringLiteral("Fcheque"));
}

// The schema of the first version: no first period in the system record, no bills-by-date index,
// no ledger-by-period index, no settlement on bills, no bank statements, no cash limit, no daily
// report, no cash counts and nothing later.
void makeFirstVersion(Database& db) {
    removeChequeRegister(db);
    removeDailyFunds(db);
    removeSettlementFields(db);
    db.execute(QStringLiteral(
        "DROP INDEX Trecpaybill_account_date; DROP INDEX Taccdet_period; DROP TABLE Tsystem; "
        "CREATE TABLE Tsystem (Fkey INTEGER PRIMARY KEY CHECK (Fkey = 1), Faccyea INTEGER, "
        "Faccmon INTEGER, Faccsdate TEXT, Faccedate TEXT, Fsysini INTEGER NOT NULL DEFAULT 0); "
        "PRAGMA user_version = 1"));
}
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void fileIsEncrypted() {
        TempDatabase t;
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(16);
        QVERIFY(!head.startsWith("SQLite format 3"));
        // Nothing of the contents shows through.
        f.seek(0);
        const QByteArray all = f.readAll();
        QVERIFY(!all.contains("Taccount"));
        QVERIFY(!all.contains("CREATE TABLE"));
    }

    void wrongKeyIsRefused() {
        TempDatabase t;
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.path(), "wrongpassw"));
        QVERIFY(Database::open(t.path()) != nullptr);
    }

    void unusableFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text file") << QByteArray("hello, this is not a database\n");
        QTest::newRow("plain sqlite header") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');
        QTest::newRow("random bytes") << QByteArray(8192, '\x5a');
    }
    void unusableFilesAreRefused() {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(path));
    }

    void missingAndTruncatedFilesAreRefused() {
        TempDatabase t;
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.folder() + QStringLiteral("/none.mdb")));
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 3));
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.path()));
    }

    // A version the program does not know is refused; a newer one is told apart, with its number.
    void unknownSchemaVersionIsRefused_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("newer");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("negative") << -1 << false;
        QTest::newRow("next") << Database::SchemaVersion + 1 << true;
        QTest::newRow("far newer") << 99 << true;
    }
    void unknownSchemaVersionIsRefused() {
        QFETCH(int, version);
        QFETCH(bool, newer);
        TempDatabase t;
        t.open()->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        try {
            Database::open(t.path());
            QFAIL("opened");
        } catch (const DbNewerSchemaError& e) {
            QVERIFY(newer);
            QCOMPARE(e.version(), version);
        } catch (const DbOpenError& e) {
            QVERIFY2(!newer, e.what());
        }
    }

    // A file of the first version: the system record without the first period, and the ledger
    // rows `ledger` ("year month opening" each) of its books.
    void firstVersionFilesAreUpgraded_data() {
        QTest::addColumn<QVariantList>("system"); // started, year, month; empty: no system row
        QTest::addColumn<QStringList>("ledger");
        QTest::addColumn<QString>("first");
        QTest::newRow("no system row") << QVariantList() << QStringList() << "";
        QTest::newRow("books not started") << QVariantList{0, 2024, 5} << QStringList{"- - 0"} << "";
        QTest::newRow("started in January")
            << QVariantList{1, 2024, 3} << QStringList{"2024 1 1", "2024 1 0", "2024 2 0"} << "2024-01-01";
        QTest::newRow("started in March")
            << QVariantList{1, 2024, 5} << QStringList{"2024 2 1", "2024 3 0"} << "2024-03-01";
        QTest::newRow("started without opening rows")
            << QVariantList{1, 2024, 6} << QStringList{"2024 5 0", "2024 4 0"} << "2024-04-01";
        QTest::newRow("only a year's carried opening rows")
            << QVariantList{1, 2025, 2} << QStringList{"2025 1 1"} << "2025-01-01";
        QTest::newRow("started without any ledger row")
            << QVariantList{1, 2024, 6} << QStringList() << "2024-06-01";
    }
    void firstVersionFilesAreUpgraded() {
        QFETCH(QVariantList, system);
        QFETCH(QStringList, ledger);
        QFETCH(QString, first);
        TempDatabase t;
        {
            auto db = t.open();
            makeFirstVersion(*db);
            if (!system.isEmpty())
                db->prepare(QStringLiteral(
                                "INSERT INTO Tsystem (Fkey, Fsysini, Faccyea, Faccmon) VALUES (1, ?, ?, ?)"))
                    .bindAll(system)
                    .run();
            for (const QString& row : ledger) {
                const QStringList f = row.split(u' ');
                db->prepare(QStringLiteral(
                                "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fisbeg) VALUES ('1', ?, ?, ?)"))
                    .bindAll({f[0] == u'-' ? QVariant() : QVariant(f[0].toInt()),
                              f[1] == u'-' ? QVariant() : QVariant(f[1].toInt()), f[2].toInt()})
                    .run();
            }
        }
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fbegdate FROM Tsystem")).toString(), first);
        // The upgraded file has every table and index a new file has.
        const auto names = [](const TempDatabase& file) {
            QStringList list;
            Statement st =
                file.open()->prepare(QStringLiteral("SELECT name FROM sqlite_master ORDER BY name"));
            while (st.step())
                list << st.text(0);
            return list;
        };
        QCOMPARE(names(t), names(TempDatabase()));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccdet")).toInt(), ledger.size());
    }

    // What a person reads when the engine fails: the program's words and what to do; the
    // engine's own text goes with the error, for the log.
    void engineFailuresSpeakTheProgramsWords_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("logged");
        QTest::newRow("another program writes") << "busy"
                                                << "数据库正被其他程序使用，请稍后再试。"
                                                << "database is locked";
        QTest::newRow("disk full") << "full"
                                   << "磁盘空间不足，无法写入：请腾出磁盘空间后再试。"
                                   << "database or disk is full";
        QTest::newRow("read-only file")
            << "read-only"
            << "文件是只读的，没有写入权限：请检查文件及其文件夹的权限，或把它放到可写的磁盘上。"
            << "readonly database";
        QTest::newRow("a statement the engine refuses")
            << "refused"
            << "数据不符合数据库的规则，没有保存：请检查输入的内容。"
            << "CHECK constraint failed";
    }
    void engineFailuresSpeakTheProgramsWords() {
        QFETCH(QString, cause);
        QFETCH(QString, words);
        QFETCH(QString, logged);
        TempDatabase t;
        auto db = t.open();
        auto other = t.open();
        if (cause == "busy")
            other->beginTransaction(); // holds the write lock for longer than the wait
        if (cause == "read-only")
            db->execute(QStringLiteral("PRAGMA query_only = 1")); // as a file on read-only media
        if (cause == "full") {
            Statement pages = db->prepare(QStringLiteral("PRAGMA page_count"));
            pages.step();
            db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.integer(0)));
        }
        const QString sql =
            cause == "refused"
                ? QStringLiteral("INSERT INTO Taccount (Fnumb, Ftype) VALUES ('1', '股票')")
                : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 500) INSERT INTO Trecpaybill (Ftype, Fname, Fdesc) "
                                 "SELECT '收款', hex(randomblob(25)), hex(randomblob(20)) FROM n");
        try {
            for (int i = 0; i < 1000; ++i)
                db->execute(sql);
            QFAIL("the engine never failed");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), words);
            QVERIFY2(e.engineText().contains(logged), qPrintable(e.engineText()));
        }
    }

    // Refusals of a file at opening say what the file is and what to do, never the engine's text.
    void refusedFilesSayWhatToDo_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("words");
        QTest::newRow("not a database") << "garbage"
                                        << "不是数据库文件，或数据库密码不对：请选择 Tesvor 的数据库文件。";
        QTest::newRow("another program's database") << "PRAGMA application_id = 7"
                                                    << "不是 Tesvor 的数据库：请选择 Tesvor 的数据库文件。";
        QTest::newRow("newer version")
            << "PRAGMA user_version = 99"
            << QStringLiteral("数据库版本 99 比本程序支持的版本 %1 新，请使用新版程序：")
                   .arg(Database::SchemaVersion);
        // A failing upgrade rolls back; the words are those of its failure, not "not an error".
        QTest::newRow("upgrade step fails")
            << "PRAGMA user_version = 2"
            << "数据库操作失败：请稍后再试；仍然失败时，请用 tesvor-admin check 检查数据库。";
    }
    void refusedFilesSayWhatToDo() {
        QFETCH(QString, damage);
        QFETCH(QString, words);
        TempDatabase t;
        if (damage == "garbage") {
            QFile f(t.path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\x5a'));
        } else {
            t.open()->execute(damage);
        }
        try {
            Database::open(t.path());
            QFAIL("opened");
        } catch (const DbOpenError& e) {
            QVERIFY2(e.message().contains(words), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QStringLiteral("not an error")), qPrintable(e.message()));
            if (damage == "PRAGMA user_version = 2")
                QVERIFY2(e.engineText().contains(QStringLiteral("already exists")),
                         qPrintable(e.engineText()));
        }
    }

    // Two programs open a file of an older version at once: the second waits for the first's
    // upgrade and then finds nothing left to do.
    void twoProgramsUpgradeAnOlderFileOnce() {
        TempDatabase t;
        auto first = t.open();
        makeFirstVersion(*first); // `first` stays open on the old file without upgrading it
        first->beginTransaction();
        std::string secondFailed;
        std::thread second([&] {
            try {
                Database::open(t.path()); // reads version 1, then waits for the write lock
            } catch (const std::exception& e) {
                secondFailed = e.what();
            }
        });
        QTest::qWait(500);
        SchemaUpgrade::run(*first);
        first->commitTransaction();
        second.join();
        QCOMPARE(QString::fromStdString(secondFailed), QString());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
    }

    // A third-version file gains the settlement of its bills, empty on the bills it holds, with
    // the same rules as a new file (only the known ways of settling are taken), and the tables of
    // bank statements: its schema is then the program's own.
    void thirdVersionBillsGainTheirSettlement_data() {
        QTest::addColumn<QString>("settle");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a cheque") << "转账支票" << true;
        QTest::newRow("a wire") << "电汇" << true;
        QTest::newRow("none") << QString() << true;
        QTest::newRow("an unknown way") << "支付宝" << false;
    }
    void thirdVersionBillsGainTheirSettlement() {
        QFETCH(QString, settle);
        QFETCH(bool, taken);
        TempDatabase t;
        removeChequeRegister(*t.open());
        removeDailyFunds(*t.open());
        removeSettlementFields(*t.open());
        t.open()->execute(
            QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fcred, Ftype) "
                           "VALUES ('1002', 'F1', '2024-03-05', 12000, '付款'); PRAGMA user_version = 3"));
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(t.scalar(QStringLiteral("SELECT coalesce(Fsettle, '-') || coalesce(Fsettleno, '-') "
                                         "FROM Trecpaybill WHERE Fnumb = 'F1'"))
                     .toString(),
                 QStringLiteral("--"));
        bool written = true;
        try {
            db->prepare(QStringLiteral("UPDATE Trecpaybill SET Fsettle = ?, Fsettleno = '10203344'"))
                .bind(1, settle.isNull() ? QVariant() : QVariant(settle))
                .run();
        } catch (const DbError&) {
            written = false;
        }
        QCOMPARE(written, taken);
    }

    // A seventh-version file gains the right of bank reconciliation: the users who saw the fund
    // reports keep seeing the accounts' money, no one else gains it, and the schema is the new one.
    void seventhVersionFundReportUsersGainBankReconciliation() {
        TempDatabase t;
        {
            auto db = t.open();
            db->execute(QStringLiteral(
                "INSERT INTO Tuser (Fuser, Faccbal, Fuseman) VALUES ('王会计', 1, 0), ('李出纳', 0, 0), "
                "('赵经理', 0, 1)"));
            removeChequeRegister(*db);
            removeBankReconciliationRight(*db);
            db->execute(QStringLiteral("PRAGMA user_version = 7"));
        }
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(t.scalar(QStringLiteral("SELECT group_concat(Fuser || Fbankrec, ' ') FROM "
                                         "(SELECT Fuser, Fbankrec FROM Tuser ORDER BY Fkey)"))
                     .toString(),
                 QStringLiteral("SA1 王会计1 李出纳0 赵经理0"));
    }

    // An eighth-version file gains the cheque register, empty, and its right goes to each user who
    // may enter payments; its schema is then the program's own.
    void eighthVersionUsersGainTheChequeRight() {
        TempDatabase t;
        removeChequeRegister(*t.open());
        t.open()->execute(
            QStringLiteral("INSERT INTO Tuser (Fuser, Fpaybill) VALUES ('出纳', 1), ('会计', 0); "
                           "PRAGMA user_version = 8"));
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(t.scalar(QStringLiteral("SELECT group_concat(Fuser || Fcheque, ' ') FROM "
                                         "(SELECT Fuser, Fcheque FROM Tuser ORDER BY Fkey)"))
                     .toString(),
                 QStringLiteral("SA1 出纳1 会计0"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tcheque")).toInt(), 0);
    }

    // A ninth-version file gains the audit trail, empty, and keeps its rows; its schema is then the
    // program's own.
    void ninthVersionGainsAnEmptyAuditTrail() {
        TempDatabase t;
        removeAuditTrail(*t.open());
        t.open()->execute(QStringLiteral(
            "INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '房租'); PRAGMA user_version = 9"));
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taudit")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fname FROM Tdesc")).toString(), QStringLiteral("房租"));
    }

    // A tenth-version file gains an empty recycle bin; its bills stay where they were, and one of
    // them can then be put in the bin.
    void tenthVersionGainsAnEmptyBillBin() {
        TempDatabase t;
        removeBillBin(*t.open());
        t.open()->execute(
            QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fcred, Ftype) "
                           "VALUES ('1002', 'F1', '2024-03-05', 12000, '付款'); PRAGMA user_version = 10"));
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tbillbin")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Trecpaybill")).toInt(), 1);
        db->execute(QStringLiteral("INSERT INTO Tbillbin (Fbillkey, Fnumb, Fdate, Fcred, Ftype, Fdeltime) "
                                   "SELECT Fkey, Fnumb, Fdate, Fcred, Ftype, '2024-03-06 09:30:00' "
                                   "FROM Trecpaybill"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fnumb || ' ' || Fcred FROM Tbillbin")).toString(),
                 QStringLiteral("F1 12000"));
    }

    // An eleventh-version file gains the voucher hand-over: the bills and the master data keep their
    // rows with no subject yet, nothing is handed over, the right goes to each user who saw the
    // fund reports, and the schema is then the program's own.
    void eleventhVersionGainsTheVoucherHandOver() {
        TempDatabase t;
        {
            auto db = t.open();
            db->execute(
                QStringLiteral("INSERT INTO Tuser (Fuser, Faccbal) VALUES ('会计', 1), ('出纳', 0); "
                               "INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('01', '现金', '现金'); "
                               "INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '收货款'); "
                               "INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fvouc, Fdate, Fdebi, Ftype) "
                               "VALUES ('01', 'S1', '记-3', '2024-03-05', 12000, '收款')"));
            removeVoucherHandOver(*db);
            db->execute(QStringLiteral("PRAGMA user_version = 11"));
        }
        auto db = Database::open(t.path());
        QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(t.scalar(QStringLiteral("SELECT group_concat(Fuser || Fvoucher, ' ') FROM "
                                         "(SELECT Fuser, Fvoucher FROM Tuser ORDER BY Fkey)"))
                     .toString(),
                 QStringLiteral("SA1 会计1 出纳0"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fnumb || Fvouc || Fdebi || coalesce(Fsubject, '-') || "
                                         "coalesce(Fbatch, '-') FROM Trecpaybill"))
                     .toString(),
                 QStringLiteral("S1记-312000--"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tsubject")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tvoucherbatch")).toInt(), 0);
    }

    void anExclusiveOpenLeavesAFirstVersionFileAsItIs() {
        // Backups and copies are checked exclusively; checking one must not rewrite it.
        TempDatabase t;
        makeFirstVersion(*t.open());
        QVERIFY(Database::openExclusive(t.path()));
        auto held = Database::openExclusive(t.path());
        Statement version = held->prepare(QStringLiteral("PRAGMA user_version"));
        QVERIFY(version.step());
        QCOMPARE(version.integer(0), 1);
    }

    void createRefusesToOverwrite() {
        TempDatabase t;
        const QByteArray before = [&] {
            QFile f(t.path());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY_THROWS_EXCEPTION(DbOpenError, DeliveredDatabase::create(t.path()));
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void failedCreationLeavesNoFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tolm_cvDB.mdb"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Database::create(path, [](Database& db) {
                                     db.execute(QStringLiteral("INSERT INTO Tcorp (Fname) VALUES ('x')"));
                                     throw std::runtime_error("the seed failed");
                                 }));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
        DeliveredDatabase::create(path); // the name is free for a second try
        QVERIFY(Database::open(path));
    }

    void deliveredContents() {
        TempDatabase t;
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tuser")).toInt(), 1);
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fuser FROM Tuser")).toString(), QStringLiteral("SA"));
        const QString stored = t.scalar(QStringLiteral("SELECT Fpass FROM Tuser")).toString();
        QVERIFY(stored != QStringLiteral("482915"));
        QVERIFY(PasswordHash::verify(stored, QStringLiteral("482915")));
        QCOMPARE(
            t.scalar(QStringLiteral("SELECT Frecbill + Fpaybill + Frecdet + Fpaydet + Faccdet + Faccbal + "
                                    "Faccount + Fbanbill + Fvender + Fclient + Fuseman + Fsetacc + Fdesc + "
                                    "Fbankrec + Fcheque FROM Tuser"))
                .toInt(),
            15);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tsystem")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tcorp")).toInt(), 0);
        // A prefix and the largest counter the column takes fit a bill number's 12 characters.
        const QString prefix = t.scalar(QStringLiteral("SELECT Frecbillprofix FROM Tbillnumber")).toString();
        QVERIFY(prefix.size() + 8 <= 12);
        QVERIFY(t.scalar(QStringLiteral("SELECT Frecbillcurnum FROM Tbillnumber")).isNull());
    }

    void valuesAreBoundNotSpliced() {
        TempDatabase t;
        const QString name = QStringLiteral("x'); DROP TABLE Tuser; --");
        t.exec(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"), {QStringLiteral("1"), name});
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fnumb FROM Tdesc WHERE Fname = ?"), {name}).toString(),
                 QStringLiteral("1"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tuser")).toInt(), 1);
    }

    void checksRefuseBadRows_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("account number too long")
            << "INSERT INTO Taccount (Fnumb, Ftype) VALUES (?, '现金')" << QVariantList{QString(11, u'1')};
        QTest::newRow("unknown account type")
            << "INSERT INTO Taccount (Fnumb, Ftype) VALUES ('1', ?)" << QVariantList{QStringLiteral("股票")};
        QTest::newRow("reserved description") << "INSERT INTO Trecpaybill (Fdesc, Ftype) VALUES (?, '收款')"
                                              << QVariantList{QStringLiteral("期初余额")};
        QTest::newRow("bad date") << "INSERT INTO Trecpaybill (Fdate, Ftype) VALUES (?, '收款')"
                                  << QVariantList{QStringLiteral("2024-02-30")};
        QTest::newRow("money as text") << "INSERT INTO Trecpaybill (Fdebi, Ftype) VALUES (?, '收款')"
                                       << QVariantList{QStringLiteral("12.5")};
        QTest::newRow("second system row")
            << "INSERT INTO Tsystem (Fkey, Faccyea) VALUES (2, ?)" << QVariantList{2024};
        QTest::newRow("duplicate user")
            << "INSERT INTO Tuser (Fuser) VALUES (?)" << QVariantList{QStringLiteral("SA")};
        QTest::newRow("double amount")
            << "INSERT INTO Trecpaybill (Fdebi, Ftype) VALUES (?, '收款')" << QVariantList{12.5};
        QTest::newRow("unknown value type") << "INSERT INTO Taccount (Fnumb, Ftype) VALUES (?, '现金')"
                                            << QVariantList{QVariant::fromValue(QStringList{"1"})};
    }
    void checksRefuseBadRows() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        TempDatabase t;
        auto db = t.open();
        QVERIFY_THROWS_EXCEPTION(DbError, db->prepare(sql).bindAll(params).run());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Trecpaybill")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tsystem")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tuser")).toInt(), 1);
    }

    void transactionRollsBackOnException() {
        TempDatabase t;
        auto db = t.open();
        try {
            Transaction tx(*db);
            db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb) VALUES ('a')")).run();
            db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb) VALUES ('a')")).run(); // duplicate
            tx.commit();
            QFAIL("the duplicate was accepted");
        } catch (const DbError&) {
        }
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 0);
    }

    void passwordCheckIsExact_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("same") << "Ab1'x" << true;
        QTest::newRow("other case") << "ab1'x" << false;
        QTest::newRow("trailing blank") << "Ab1'x " << false;
        QTest::newRow("empty") << "" << false;
    }
    void passwordCheckIsExact() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        static const QString stored = PasswordHash::hash(QStringLiteral("Ab1'x"));
        QCOMPARE(PasswordHash::verify(stored, typed), ok);
        QVERIFY(!PasswordHash::verify(QStringLiteral("Ab1'x"),
                                      QStringLiteral("Ab1'x"))); // plain text never matches
    }
};

TESVOR_TEST_MAIN(TestDatabase)
#include "test_database.moc"
