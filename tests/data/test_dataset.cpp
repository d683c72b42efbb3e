/*
 * Qt Test cases for the Dataset list model and the BatchedQuery and SumInSlices helpers, each run
 * on a fresh TempDatabase built from the real schema. Helpers in the anonymous namespace fill the
 * bill and ledger tables with rows made to hit nulls, ties, negatives and more rows than one batch
 * holds. They also read back keys, column names or the log file's size to compare against. Most
 * tests open a Dataset from a DatasetCatalog definition, sometimes replacing its statement with
 * setStatement before open. They then write through append, edit and remove and check both the
 * model and a direct query on the file. BatchedQuery and SumInSlices are also driven by hand, one
 * batch or slice at a time, and their results are compared with the same statement run whole.
 */
#include "data/BatchedQuery.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Jdm.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/SumInSlices.h"
#include "data/Transaction.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include <tuple>

namespace {
// Ledger rows whose order columns hold nulls and ties, so that batch ends fall on them.
// More receipts than one batch holds, over 300 days, so a list of them is read in several batches.
void write2000Receipts(Database& db) {
    // One transaction around all 2,000 inserts makes them a single commit instead of one per row.
    Transaction tx(db);
    Statement st = db.prepare(QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Ftype) "
                                             "VALUES ('101', ?, ?, 100, '收款')"));
    // i % 300 spreads the receipts over 300 consecutive days: days 0 to 199 get seven receipts
    // each and days 200 to 299 get six (200×7 + 100×6 = 2000), so the date column is full of ties.
    for (int i = 0; i < 2000; ++i) {
        st.bindAll({QStringLiteral("SK%1").arg(i), QDate(2024, 1, 1).addDays(i % 300)}).run();
        // The one prepared statement is reset after each run so it can be bound again for the next
        // receipt.
        st.reset();
    }
    tx.commit();
}

// Each column goes null on its own period over the 40 rows: the account when i%7==0 (6 rows), the
// year when i%5==0 (8), the month when i%4==0 (10), the description when i%6==0 (7) and the
// balance when i%3==0 (14). Row 0 is null everywhere. The other values are few (accounts 100 to
// 102, years 2020 and 2021, months 1 to 3, balances 0 or 100), so most order columns tie.
void writeAwkwardLedger(Database& db) {
    Transaction tx(db);
    Statement st = db.prepare(
        QStringLiteral("INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc, Fbala) VALUES (?, ?, ?, ?, ?)"));
    // A default QVariant holds no value; it fills a column that should stay null in the bound row.
    const QVariant none;
    for (int i = 0; i < 40; ++i) {
        st.bindAll({i % 7 == 0 ? none : QVariant(QStringLiteral("10%1").arg(i % 3)),
                    i % 5 == 0 ? none : QVariant(2020 + i % 2), i % 4 == 0 ? none : QVariant(1 + i % 3),
                    i % 6 == 0 ? none : QVariant(QStringLiteral("摘要%1").arg(i % 4)),
                    i % 3 == 0 ? none : QVariant(i % 2 * 100)})
            .run();
        st.reset();
    }
    tx.commit();
}

// Runs sql with params and collects column 0 of each row as an integer, in the order the statement
// returns them. Tests use it for lists of Fid and, through size(), as a row count.
QList<qint64> keysOf(Database& db, const QString& sql, const QVariantList& params) {
    Statement st = db.prepare(sql);
    st.bindAll(params);
    QList<qint64> keys;
    while (st.step())
        keys << st.integer(0);
    return keys;
}

// Prepares sql without stepping it, only to read the names of its result columns; these go to
// BatchedQuery together with the key column's name.
QStringList columnsOf(Database& db, const QString& sql) {
    const Statement st = db.prepare(sql);
    QStringList names;
    for (int c = 0; c < st.columnCount(); ++c)
        names << st.columnName(c);
    return names;
}

// Reads on whichever connection is passed, so called on a fresh connection it lists only committed
// Tdesc rows.
QStringList descriptionNumbers(Database& db) {
    QStringList numbers;
    Statement st = db.prepare(QStringLiteral("SELECT Fnumb FROM Tdesc ORDER BY Fkey"));
    while (st.step())
        numbers << st.text(0);
    return numbers;
}

// Size of the write-ahead log next to the database file. QFileInfo reports 0 for a missing file as
// for an empty one, so 0 holds in both cases.
qint64 walSize(const TempDatabase& t) {
    return QFileInfo(t.path() + QStringLiteral("-wal")).size();
}

// Ledger rows of two accounts with amounts that are null, negative and equal to others; the
// amounts of each account summed as the rows are written.
struct MixedLedger {
    // Money sums of account 101's non-null debits and credits, the figures the sum tests expect
    // from the file.
    Money debit101, credit101;
};

// Every third row (i%3==0) goes to account 101, so 3000 rows give 1000 of them and 300 rows give
// 100. Example: i=3 is account 101 with debit 3×37−900 = −789 and credit 997, both counted. i=6
// has debit −678, counted, but a null credit since 6%6==0.
MixedLedger writeMixedLedger(Database& db, int rows) {
    MixedLedger sums;
    Transaction tx(db);
    Statement st = db.prepare(QStringLiteral(
        "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc, Fdebi, Fcred) VALUES (?, 2024, ?, ?, ?, ?)"));
    const QVariant none;
    for (int i = 0; i < rows; ++i) {
        const bool first = i % 3 == 0;
        // (i%50)×37−900 runs from −900 at 0 to 913 at 49 and repeats every 50 rows.
        const qint64 debit = qint64(i % 50) * 37 - 900; // ties and negatives
        // Goes negative after row 1000, so large ledgers hold negative credits too.
        const qint64 credit = 1000 - i;
        st.bindAll({first ? QStringLiteral("101") : QStringLiteral("102"), 1 + i % 12,
                    i % 5 == 0 ? none : QVariant(QStringLiteral("摘要%1").arg(i % 7)),
                    i % 4 == 0 ? none : QVariant(debit), i % 6 == 0 ? none : QVariant(credit)})
            .run();
        st.reset();
        // These conditions mirror the nulls bound above, so only amounts that were written enter
        // the expected sums.
        if (first && i % 4 != 0)
            sums.debit101 += Money::fromCents(debit);
        if (first && i % 6 != 0)
            sums.credit101 += Money::fromCents(credit);
    }
    tx.commit();
    return sums;
}
// The mixed ledger of account 101 in its order, the statement the sums are taken over.
const QString LedgerOfAnAccount =
    QStringLiteral("SELECT * FROM Taccdet WHERE Faccnumb = ? ORDER BY Faccnumb, Fyea, Fmon, Fid");

// Replaces the catalog statement with the ledger of account 101 in its order and opens it. The sum
// tests compare against MixedLedger's figures for that account.
void openLedgerOf101(Dataset& ds) {
    ds.setStatement(LedgerOfAnAccount, {QStringLiteral("101")});
    ds.open();
}

} // namespace

// Each private slot is one test case, run by QTest in the order declared. A slot ending in _data
// builds the rows for the slot of the same name, which runs once per row.
class TestDataset : public QObject {
    Q_OBJECT
private slots:
    // Compares the Taccount captions in field order, then opens every dataset the catalog names on
    // a fresh database. QVERIFY2 prints the name of a dataset that fails to open.
    void catalogFieldsHaveCaptions() {
        const DatasetDef& d = DatasetCatalog::get(QStringLiteral("Taccount"));
        QStringList captions;
        for (const FieldDef& f : d.fields)
            captions << f.caption;
        QCOMPARE(captions,
                 (QStringList{"编码", "名称", "开户行", "账号", "类型", "库存现金限额", "科目代码"}));
        const DatasetDef& bill = DatasetCatalog::get(QStringLiteral("Trecbill"));
        QCOMPARE(bill.fieldIndex(QStringLiteral("Fcred")), -1); // a receipt shows only its own amount
        QVERIFY(!DatasetCatalog::get(QStringLiteral("Tpaybill")).fields[6].caption.isEmpty());
        // Every catalog statement runs on the real schema.
        TempDatabase t;
        auto db = t.open();
        for (const QString& name : DatasetCatalog::names()) {
            Dataset ds(*db, DatasetCatalog::get(name));
            ds.open();
            QVERIFY2(ds.isOpen(), qPrintable(name));
        }
    }

    // A column's width lives in the schema alone; every text field of the catalog takes it from there.
    void catalogWidthsComeFromTheSchema_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("account number") << "Taccount"
                                        << "Fnumb" << 10;
        QTest::newRow("client number") << "Tclientsel"
                                       << "Fnumb" << 15;
        QTest::newRow("template path over a join") << "Tpaybank"
                                                   << "Fpath" << 100;
        QTest::newRow("bank over a join") << "Trecbank"
                                          << "Fbank" << 40;
        QTest::newRow("value set: longest value") << "Taccount"
                                                  << "Ftype" << 4;
        QTest::newRow("wide fund report number") << "Taccbal"
                                                 << "Faccnumb" << 40;
        QTest::newRow("fixed length of a required column") << "Tcheque"
                                                           << "Fserial" << 8;
        QTest::newRow("value set of a required column") << "Tchequebook"
                                                        << "Fkind" << 4;
    }
    // On each data row, checks one field's expected width. It then checks that no text field
    // anywhere in the catalog has a width of zero or less, naming dataset.field on failure.
    // Taccount.Fnumb's 10 is the width refusedWriteChangesNothing exceeds.
    void catalogWidthsComeFromTheSchema() {
        QFETCH(QString, dataset);
        QFETCH(QString, field);
        QFETCH(int, width);
        const DatasetDef& d = DatasetCatalog::get(dataset);
        QCOMPARE(d.fields[d.fieldIndex(field)].width, width);
        for (const QString& name : DatasetCatalog::names())
            for (const FieldDef& f : DatasetCatalog::get(name).fields)
                if (f.kind == FieldKind::Text)
                    QVERIFY2(f.width > 0, qPrintable(name + u'.' + f.name));
    }

    // Two appends of identical values must give two distinct rows. The append moves the current
    // row to the new row, hence 1.
    void appendEditRemoveTwinRows() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        ds.open();
        QVERIFY(ds.isEmpty());
        const QVariantMap twin{{"Fname", QStringLiteral("差旅费")}};
        ds.append(twin);
        ds.append(twin);
        QCOMPARE(ds.rowCount(), 2);
        QCOMPARE(ds.currentRow(), 1);
        ds.edit(1, {{"Fname", QStringLiteral("办公费")}});
        // A count of 1 shows the edit changed just one of the twins, so a write finds its row by
        // something other than the row's values.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc WHERE Fname = '差旅费'")).toInt(), 1);
        // Removing the other twin leaves only the edited row, both in the model and in the file.
        ds.remove(0);
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.value(0, QStringLiteral("Fname")).toString(), QStringLiteral("办公费"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fname FROM Tdesc")).toString(), QStringLiteral("办公费"));
    }

    // A null QString and an empty one must both reach the file as NULL. The count of 1 needs both
    // Fbank and Facco null on the single row.
    void emptyTextIsWrittenAsNull() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        ds.open();
        ds.append({{"Fnumb", "101"},
                   {"Fname", "现金"},
                   {"Fbank", QString()},
                   {"Facco", QString("")},
                   {"Ftype", "现金"}});
        QCOMPARE(
            t.scalar(QStringLiteral("SELECT count(*) FROM Taccount WHERE Fbank IS NULL AND Facco IS NULL"))
                .toInt(),
            1);
        // The appended row is current, and its null Fbank reads back as an invalid QVariant, not
        // as an empty string.
        QVERIFY(!ds.currentValue(QStringLiteral("Fbank")).isValid());
    }

    // Values written through one dataset are read through a second one opened afterwards, so they
    // come back from the file and not from the first model.
    void typedValuesRoundTrip() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        ds.open();
        ds.append({{"Faccnumb", "101"},
                   {"Fdate", QDate(2024, 5, 31)},
                   {"Fdebi", QVariant::fromValue(*Money::parse("1234.56"))},
                   {"Ftype", "收款"}});
        Dataset again(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        again.open();
        QCOMPARE(again.value(0, QStringLiteral("Fdate")).toDate(), QDate(2024, 5, 31));
        // "1234.56" parses to 123456 cents and is shown again with two decimals.
        QCOMPARE(again.value(0, QStringLiteral("Fdebi")).value<Money>().cents(), 123456);
        QCOMPARE(
            again.data(again.index(0, again.fieldIndex(QStringLiteral("Fdebi"))), Qt::DisplayRole).toString(),
            QStringLiteral("1234.56"));
        // Trecbill rows are stored in Trecpaybill, as the count at the end of
        // valuesMustMatchTheirFields shows, so Tpaybill opens on a table that already holds a row.
        Dataset paid(*db, DatasetCatalog::get(QStringLiteral("Tpaybill")));
        paid.open();
        QVERIFY(paid.isEmpty()); // each bill dataset shows its own kind only
    }

    // The fresh schema holds one Tuser row, found by "SA" alone: locate neither folds case nor
    // trims the trailing space.
    void locateIsExactAndMovesCurrentRow() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tuser")));
        ds.open();
        QSignalSpy moved(&ds, &Dataset::currentRowChanged);
        QVERIFY(!ds.locate(QStringLiteral("Fuser"), QStringLiteral("sa")));
        QVERIFY(!ds.locate(QStringLiteral("Fuser"), QStringLiteral("SA ")));
        // The quote in the name checks that a value with a quote is written and then matched by
        // locate.
        ds.append({{"Fuser", "O'Neil"}});
        QCOMPARE(ds.currentRow(), 1);
        QVERIFY(ds.locate(QStringLiteral("Fuser"), QStringLiteral("SA")));
        QCOMPARE(ds.currentRow(), 0);
        QVERIFY(ds.locate(QStringLiteral("Fuser"), QStringLiteral("O'Neil")));
        QCOMPARE(ds.currentRow(), 1);
        // The append and the two successful locates each move the current row, so at least three
        // signals arrive.
        QVERIFY(moved.count() >= 3);
        // Asking for Fisbeg through this Tuser dataset must throw invalid_argument instead of
        // returning an empty value.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ds.currentValue(QStringLiteral("Fisbeg")));
    }

    // 3000 Tdesc rows, more than one batch: since canFetchMore is true after open, BatchSize is
    // under 3000 and index 2999 lies past the first batch.
    void largeResultsArriveInBatches() {
        TempDatabase t;
        auto db = t.open();
        {
            Transaction tx(*db);
            Statement st = db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"));
            for (int i = 0; i < 3000; ++i) {
                st.bindAll({QString::number(i), QStringLiteral("摘要%1").arg(i)});
                st.run();
                st.reset();
            }
            tx.commit();
        }
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        ds.open();
        QCOMPARE(ds.rowCount(), Dataset::BatchSize);
        QVERIFY(ds.canFetchMore({}));
        // locate must go on reading batches until it reaches the row with number 2999.
        QVERIFY(ds.locate(QStringLiteral("Fnumb"), QStringLiteral("2999")));
        QCOMPARE(ds.currentRow(), 2999);
        ds.append({{"Fnumb", "x"}});
        // 3000 read rows plus the appended one: after the append, every row of the file is held in
        // the model.
        QCOMPARE(ds.rowCount(), 3001);
        QCOMPARE(ds.reportRowCount(), 3001);
    }

    // Read in batches of every size, a statement gives the rows of its own order, ties ordered by
    // the key, nulls first, none twice or left out.
    void batchesKeepTheStatementsOrder_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected"); // the same rows read at once, ties by the key
        QTest::newRow("the ledger order, nulls in every column")
            << "SELECT * FROM Taccdet ORDER BY Faccnumb, Fyea, Fmon, Fid" << QVariantList()
            << "SELECT Fid FROM Taccdet ORDER BY Faccnumb, Fyea, Fmon, Fid";
        QTest::newRow("no order: the key's")
            << "SELECT * FROM Taccdet" << QVariantList() << "SELECT Fid FROM Taccdet ORDER BY Fid";
        // Fbala has many ties and 14 nulls, so the expected order adds Fid to make it total.
        QTest::newRow("ties made total by the key")
            << "SELECT * FROM Taccdet WHERE Fyea IS NULL OR Faccnumb = ? ORDER BY Fbala"
            << QVariantList{"101"}
            << "SELECT Fid FROM Taccdet WHERE Fyea IS NULL OR Faccnumb = '101' ORDER BY Fbala, Fid";
        QTest::newRow("descending with nulls")
            << "SELECT * FROM Taccdet ORDER BY Fdesc DESC, Fmon" << QVariantList()
            << "SELECT Fid FROM Taccdet ORDER BY Fdesc DESC, Fmon, Fid";
        // The ORDER BY inside the quoted text must not be taken as the statement's order, and the
        // qualified Taccdet.Fmon must be matched to the Fmon column.
        QTest::newRow("words of SQL inside a text")
            << "SELECT * FROM Taccdet WHERE coalesce(Fdesc, '') <> 'x ORDER BY y' ORDER BY Taccdet.Fmon "
               "DESC, Fid"
            << QVariantList()
            << "SELECT Fid FROM Taccdet WHERE coalesce(Fdesc, '') <> 'x ORDER BY y' ORDER BY Fmon DESC, Fid";
    }
    // For batch sizes 1 to 4, each prepare asks for up to batch rows after the order values of the
    // last row read, or from the start while after is empty. The loop ends once a batch returns
    // fewer rows than asked, possibly none. Example with batch 3 on all 40 rows: thirteen full
    // batches, then one of a single row.
    void batchesKeepTheStatementsOrder() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        TempDatabase t;
        auto db = t.open();
        writeAwkwardLedger(*db);
        // The expected statement has its value written inline, so it runs without parameters.
        const QList<qint64> whole = keysOf(*db, expected, {});
        QVERIFY(whole.size() > 10);
        // Fid names the key column whose values break every tie in the order.
        const BatchedQuery query(sql, params, QStringLiteral("Fid"), columnsOf(*db, sql));
        QVERIFY(query.isPageable());
        for (int batch = 1; batch <= 4; ++batch) {
            QList<qint64> paged;
            std::optional<QVariantList> after;
            // read starts equal to batch so the first batch is always asked for.
            for (int read = batch; read == batch;) {
                Statement st = query.prepare(*db, after, batch);
                for (read = 0; st.step(); ++read) {
                    paged << st.integer(0);
                    // The order values of the last row read, where the next batch resumes.
                    after = query.orderValues(st);
                }
            }
            QCOMPARE(paged, whole);
        }
    }

    // An empty value comes first in an ascending order and last in a descending one, on either
    // store: the opening row before the start, with no year, leads its account.
    void emptyValuesSortAlikeOnBothStores_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("ascending") << "Faccnumb, Fyea, Fmon" << QStringList{"d", "期初余额", "a", "b", "c"};
        QTest::newRow("descending") << "Fyea DESC, Fmon DESC" << QStringList{"b", "c", "d", "a", "期初余额"};
    }
    // Ascending: the null-account row d comes first. Account 1001 follows, its null-year opening
    // row before 2023 with a null month (a), then 2024 (b), and 1002's c comes last. Descending:
    // 2024's b comes first, then c and d tied on 2023-12 and broken by Fid, then a with a null
    // month, and the null-year row last.
    void emptyValuesSortAlikeOnBothStores() {
        QFETCH(QString, order);
        QFETCH(QStringList, descriptions);
        TempDatabase t;
        auto db = t.open();
        Statement st = db->prepare(
            QStringLiteral("INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc) VALUES (?, ?, ?, ?)"));
        const QVariant none;
        for (const QVariantList& row : QList<QVariantList>{{"1001", 2024, 1, "b"},
                                                           {"1001", none, none, "期初余额"},
                                                           {"1002", 2023, 12, "c"},
                                                           {"1001", 2023, none, "a"},
                                                           {none, 2023, 12, "d"}}) {
            st.bindAll(row).run();
            st.reset();
        }
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccdet")));
        // The data row's order is spliced in with Fid last, so ties follow the key as in the
        // expected lists.
        ds.setStatement(QStringLiteral("SELECT * FROM Taccdet ORDER BY %1, Fid").arg(order));
        ds.open();
        QStringList read;
        for (int r = 0; r < ds.rowCount(); ++r)
            read << ds.value(r, QStringLiteral("Fdesc")).toString();
        QCOMPARE(read, descriptions);
    }

    void statementsThatCannotBeReadByTheirOrder_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("no key among the columns") << "SELECT Faccnumb, Fyea FROM Taccdet ORDER BY Fyea";
        QTest::newRow("an expression") << "SELECT * FROM Taccdet ORDER BY Fyea * 12 + Fmon";
        QTest::newRow("a clause after the order") << "SELECT * FROM Taccdet ORDER BY Fid LIMIT 5";
        // Each store names its own collations.
        QTest::newRow("a collation") << (TestServer::isRunning()
                                             ? "SELECT * FROM Taccdet ORDER BY Fdesc COLLATE \"C\""
                                             : "SELECT * FROM Taccdet ORDER BY Fdesc COLLATE NOCASE");
    }
    // Each statement lacks one thing the batched read needs: the key among its columns, a plain
    // column as the order, an end at its order clause, or the default collation.
    void statementsThatCannotBeReadByTheirOrder() {
        QFETCH(QString, sql);
        TempDatabase t;
        auto db = t.open();
        writeAwkwardLedger(*db);
        QVERIFY(!BatchedQuery(sql, {}, QStringLiteral("Fid"), columnsOf(*db, sql)).isPageable());
        // The dataset reads such a statement whole, and so holds nothing open either.
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccdet")));
        ds.setStatement(sql);
        ds.open();
        // The dataset then reads every row at once: its row count equals the full result, here the
        // 40 written rows.
        QCOMPARE(ds.rowCount(), keysOf(*db, sql, {}).size());
        QVERIFY(!ds.canFetchMore({}));
    }

    // A list opened but not scrolled to its end holds no read of the file: another program writes
    // and checkpoints the log to nothing, again and again, and the list still writes and reads on.
    void aHalfReadListHoldsNoSnapshot() {
        // Only the file store has a write-ahead log to check.
        if (TestServer::isRunning())
            QSKIP("the file's write-ahead log");
        TempDatabase t;
        auto db = t.open();
        // 2000 receipts are more than one batch, so the list stays half read.
        write2000Receipts(*db);
        Dataset list(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        list.open();
        QVERIFY(list.canFetchMore({}));
        // A second connection to the same file stands for the other program.
        auto other = t.open();
        for (int round = 0; round < 5; ++round) {
            other->execute(QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Ftype) "
                                          "VALUES ('101', 'other', '2030-01-01', 1, '收款')"));
            {
                // wal_checkpoint(TRUNCATE) returns one row whose first column is nonzero when the
                // checkpoint was blocked, as a reader holding an old snapshot would block it.
                Statement checkpoint = other->prepare(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                QVERIFY(checkpoint.step());
                QCOMPARE(checkpoint.integer(0), 0); // not held up by a reader
            }
            // After a truncating checkpoint that was not blocked, the log file is empty.
            QCOMPARE(walSize(t), 0);
            list.edit(0, {{"Fvouc", QStringLiteral("V%1").arg(round)}}); // the list's own write goes through
        }
        list.fetchAll();
        // 2000 receipts plus one row from each of the five rounds. The other row's date lies after
        // every receipt's, so it is read last.
        QCOMPARE(list.rowCount(), 2005);
        QCOMPARE(list.value(list.rowCount() - 1, QStringLiteral("Fnumb")).toString(),
                 QStringLiteral("other"));
    }

    // A new connection closes the one before; a dataset made on that one stays safe to use and to
    // destroy: it refuses to read instead of reading a freed connection.
    void datasetsOutliveAReplacedConnection() {
        // Only the first file gets a Tdesc row, so an empty later dataset shows it reads the
        // second file.
        TempDatabase first;
        TempDatabase second;
        first.exec(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('1', '差旅费')"));
        TJdm jdm;
        jdm.connect(first.address());
        std::unique_ptr<Dataset> earlier = jdm.makeDataset(QStringLiteral("Tdesc"));
        earlier->open();
        // Reconnecting closes the first connection. The earlier dataset still refers to that
        // closed Database object, not to the one jdm now holds.
        jdm.connect(second.address());
        QVERIFY(!earlier->database().isOpen());
        QVERIFY(&earlier->database() != &jdm.db());
        QVERIFY_THROWS_EXCEPTION(DbError, earlier->edit(0, {{"Fname", QStringLiteral("办公费")}}));
        QVERIFY_THROWS_EXCEPTION(DbError, earlier->refresh());
        QCOMPARE(earlier->rowCount(), 0); // refresh closed it before the refusal
        earlier.reset();
        std::unique_ptr<Dataset> later = jdm.makeDataset(QStringLiteral("Tdesc"));
        later->open();
        QCOMPARE(later->rowCount(), 0);
        // The first file still holds the original name, so the refused edit wrote nothing.
        QCOMPARE(first.scalar(QStringLiteral("SELECT Fname FROM Tdesc")).toString(),
                 QStringLiteral("差旅费"));
    }

    void instancesAreIndependent() {
        TempDatabase t;
        auto db = t.open();
        // Two datasets on one connection and one definition. b's condition is bound to a number no
        // row has.
        Dataset a(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        Dataset b(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        a.open();
        b.setStatement(QStringLiteral("SELECT * FROM Taccount WHERE Fnumb = ?"), {QStringLiteral("none")});
        b.open();
        // The append shows in a at once, while b stays empty and a stays open.
        a.append({{"Fnumb", "1"}, {"Ftype", "现金"}});
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(b.rowCount(), 0);
        QVERIFY(a.isOpen());
    }

    // other is opened after the append, so it holds the row and can remove it while list still
    // shows its own copy.
    void writingARowAnotherWindowDeletedIsAnError() {
        TempDatabase t;
        auto db = t.open();
        Dataset list(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        list.open();
        list.append({{"Fnumb", "1"}, {"Fname", "差旅费"}});
        Dataset other(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        other.open();
        other.remove(0);
        // Editing or removing a row that is gone from the file throws DbError instead of passing
        // over it.
        QVERIFY_THROWS_EXCEPTION(DbError, list.edit(0, {{"Fname", QStringLiteral("办公费")}}));
        QVERIFY_THROWS_EXCEPTION(DbError, list.remove(0));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 0);
    }

    void refusedWriteChangesNothing() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        ds.open();
        // QString(11, u'9') is eleven characters, one over Taccount.Fnumb's width of 10. The
        // refused append leaves both the model and the file empty.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.append({{"Fnumb", QString(11, u'9')}, {"Ftype", "现金"}}));
        QVERIFY(ds.isEmpty());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 0);
    }

    // 2,000 receipts, one batch on screen: revising the first bill's date moves it to the end of
    // the statement's order, where the cursor meets it again. It must still show once.
    void revisedRowShowsOnceWhileFetching() {
        // 2000 receipts with only one batch loaded after open.
        TempDatabase t;
        auto db = t.open();
        write2000Receipts(*db);
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        ds.open();
        QCOMPARE(ds.rowCount(), Dataset::BatchSize);
        // A date later than every receipt's moves row 0 to the end of the statement's order, where
        // fetchAll's cursor reaches it again.
        ds.edit(0, {{"Fdate", QDate(2030, 1, 1)}});
        ds.remove(1);
        ds.fetchAll();
        // 2000 rows less the removed one. 1999 distinct numbers show no row came twice.
        QCOMPARE(ds.rowCount(), 1999);
        QSet<QString> numbers;
        for (int r = 0; r < ds.rowCount(); ++r)
            numbers.insert(ds.value(r, QStringLiteral("Fnumb")).toString());
        QCOMPARE(numbers.size(), 1999);
        // The revised row keeps its place at the top instead of moving to where the order now puts
        // it.
        QCOMPARE(ds.value(0, QStringLiteral("Fdate")).toDate(), QDate(2030, 1, 1));
    }

    // A save that fails after its first write leaves neither the file nor the screen changed.
    void rolledBackWritesNeverShow() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        ds.open();
        ds.append({{"Fnumb", "1"}, {"Fname", QStringLiteral("差旅费")}});
        // When the duplicate throws, the Transaction is destroyed without commit and rolls back
        // every write made inside it.
        try {
            Transaction tx(*db);
            ds.append({{"Fnumb", "2"}, {"Fname", QStringLiteral("办公费")}});
            ds.edit(0, {{"Fname", QStringLiteral("招待费")}});
            ds.remove(0);
            QCOMPARE(ds.rowCount(), 1);  // nothing shows before the commit
            ds.append({{"Fnumb", "2"}}); // the unique number is refused
            tx.commit();
            QFAIL("the duplicate number was accepted");
        } catch (const DbError&) {
        }
        // After the rollback, the model and the file both hold only the first row with its first
        // name.
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.value(0, QStringLiteral("Fname")).toString(), QStringLiteral("差旅费"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 1);

        // Inside a transaction an append does not show. The commit makes it show and moves the
        // current row to it.
        Transaction tx(*db);
        ds.append({{"Fnumb", "2"}, {"Fname", QStringLiteral("办公费")}});
        QCOMPARE(ds.rowCount(), 1);
        tx.commit();
        QCOMPARE(ds.rowCount(), 2);
        QCOMPARE(ds.currentRow(), 1);
        QCOMPARE(ds.currentValue(QStringLiteral("Fname")).toString(), QStringLiteral("办公费"));
    }

    // An inner transaction's commit becomes final with the outer one, and its rows show then.
    void nestedTransactionsFollowTheOuterOne() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        ds.open();
        {
            Transaction outer(*db);
            ds.append({{"Fnumb", "1"}});
            {
                Transaction inner(*db);
                ds.append({{"Fnumb", "2"}});
                inner.commit();
            }
            {
                Transaction dropped(*db);
                ds.append({{"Fnumb", "3"}});
            } // rolled back alone
            // Both inner transactions have ended, committed or not, and only the outer one is
            // still open.
            QCOMPARE(db->transactionDepth(), 1);
            outer.commit();
        }
        QCOMPARE(ds.rowCount(), 2);
        // A fresh connection sees only committed rows: 1 and 2, but not the rolled-back 3.
        QCOMPARE(descriptionNumbers(*t.open()), (QStringList{"1", "2"}));
        {
            // Locals are destroyed in reverse order: inner goes first after its commit, then outer
            // goes without one.
            Transaction outer(*db);
            Transaction inner(*db);
            ds.append({{"Fnumb", "4"}});
            inner.commit();
        } // the outer rollback undoes the released inner work
        QCOMPARE(ds.rowCount(), 2);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 2);
        // With the outer transaction gone, no transaction is left open.
        QCOMPARE(db->transactionDepth(), 0);
    }

    void valuesMustMatchTheirFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("whole number as money") << "Fdebi" << QVariant(5) << "金额";
        QTest::newRow("double as money") << "Fdebi" << QVariant(12.5) << "金额";
        QTest::newRow("text as money") << "Fdebi" << QVariant(QStringLiteral("12.50")) << "金额";
        QTest::newRow("text as date") << "Fdate" << QVariant(QStringLiteral("2024-05-01")) << "日期";
        QTest::newRow("number as text") << "Fvouc" << QVariant(12) << "凭证号";
        QTest::newRow("text too long")
            << "Fvouc" << QVariant(QStringLiteral("凭证号一二三四五六七八")) << "凭证号";
    }
    // Each data row pairs a wrong value with the caption of its field, which the DbError message
    // must contain. e.what() is printed when it does not.
    void valuesMustMatchTheirFields() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, caption);
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        ds.open();
        try {
            ds.append({{"Faccnumb", "101"}, {"Ftype", "收款"}, {field, value}});
            QFAIL("the value was written");
        } catch (const DbError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(caption), e.what());
        }
        // The refused append leaves the model and Trecpaybill both empty.
        QVERIFY(ds.isEmpty());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Trecpaybill")).toInt(), 0);
        // Ten characters fit the voucher exactly, counted as characters, not bytes.
        ds.append(
            {{"Faccnumb", "101"}, {"Ftype", "收款"}, {"Fvouc", QStringLiteral("凭证号一二三四五六七")}});
        QCOMPARE(ds.rowCount(), 1);
    }

    // Another window's list of the same table shows a committed change once the event loop runs.
    void otherDatasetsSeeCommittedChanges() {
        TempDatabase t;
        auto db = t.open();
        Dataset list(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        Dataset other(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        list.open();
        other.open();
        list.append({{"Fnumb", "1"}, {"Fname", QStringLiteral("差旅费")}});
        list.append({{"Fnumb", "2"}, {"Fname", QStringLiteral("办公费")}});
        // QTRY_COMPARE runs the event loop until the value matches or a timeout passes, giving
        // other time to hear of the commits.
        QTRY_COMPARE(other.rowCount(), 2);
        other.setCurrentRow(1);
        list.edit(1, {{"Fname", QStringLiteral("招待费")}});
        QTRY_COMPARE(other.currentValue(QStringLiteral("Fname")).toString(), QStringLiteral("招待费"));
        QCOMPARE(other.currentRow(), 1); // the cursor stays on the same record
        {
            Transaction tx(*db);
            list.remove(0);
        } // rolled back: nobody hears of it
        // Twenty milliseconds of event loop would deliver any queued notice of the rolled-back
        // remove. Both lists still showing 2 shows none was sent.
        QTest::qWait(20);
        QCOMPARE(other.rowCount(), 2);
        QCOMPARE(list.rowCount(), 2);
    }

    // The fresh Tuser table holds one row, so row 0 is current after open.
    void aResetNeverLeavesTheCursorOnAGoneRow() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tuser")));
        ds.open();
        QCOMPARE(ds.currentRow(), 0);
        // A window follows the reset by reading the current row, as the payee band does.
        QStringList read;
        connect(&ds, &Dataset::modelReset,
                [&] { read << ds.currentValue(QStringLiteral("Fuser")).toString(); });
        ds.close();
        ds.setStatement(QStringLiteral("SELECT * FROM Tuser WHERE Fuser = 'nobody'"));
        ds.open();
        // Two resets come in all across close, setStatement and open, and each reads an empty
        // value: the cursor is already off the old row when modelReset fires.
        QCOMPARE(read, (QStringList{QString(), QString()}));
        // The new statement matches no user, so no row is current.
        QCOMPARE(ds.currentRow(), -1);
    }

    // The file sums a statement's money fields over all its rows, before they are read, to the
    // figures counting the rows one by one gives: nulls as zero, negatives, the statement's own
    // condition and its values.
    void sumsInTheFileEqualTheRowsCounted() {
        // 3000 rows, of which 1000 belong to account 101.
        TempDatabase t;
        auto db = t.open();
        const MixedLedger written = writeMixedLedger(*db, 3000);
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccdet")));
        openLedgerOf101(ds);
        const int debit = ds.fieldIndex(QStringLiteral("Fdebi"));
        const int credit = ds.fieldIndex(QStringLiteral("Fcred"));
        QVERIFY(ds.answersInDatabase());
        // No sum is known until one is asked for.
        QVERIFY(!ds.knownSums({debit}));
        // Maps each field index to its sum. An empty optional would mean the sum could not be
        // given.
        const QHash<int, std::optional<Money>> sums = ds.sumsInDatabase({debit, credit});
        QVERIFY2(ds.rowCount() < 1000, "the sums must not read the rows");
        QCOMPARE(sums.value(debit), std::optional(written.debit101));
        QCOMPARE(sums.value(credit), std::optional(written.credit101));
        // The sums just taken are kept and handed back by knownSums without another query.
        QCOMPARE(ds.knownSums({debit, credit}), std::optional(sums));

        ds.fetchAll();
        // fetchAll loads all 1000 rows of account 101.
        QCOMPARE(ds.rowCount(), 1000);
        Money counted;
        for (int row = 0; row < ds.rowCount(); ++row)
            if (const QVariant v = ds.value(row, QStringLiteral("Fdebi")); v.isValid())
                counted += v.value<Money>();
        QCOMPARE(counted, written.debit101);
    }

    // Summed a slice at a time, down to one row a slice, a statement's sums are those of all its
    // rows at once: the slices end on ties and nulls of its order and on the rows of its condition.
    void sumsInSlicesEqualTheWholeSum_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("sliceRows");
        QTest::addColumn<int>("budgetMs"); // -1: all at once; else long enough for every slice to fill
        const QString ofAnAccount = LedgerOfAnAccount;
        const QString descendingWithNulls = QStringLiteral("SELECT * FROM Taccdet ORDER BY Fdesc DESC, Fmon");
        const QVariantList account{QStringLiteral("101")};
        // Each statement gets three sliced runs with a 600000 ms budget, long enough for every
        // slice to fill, and one run at SliceRows with budget −1.
        for (const auto& [name, sql, params] :
             {std::tuple{"of an account", ofAnAccount, account},
              std::tuple{"descending with nulls", descendingWithNulls, QVariantList()}}) {
            QTest::addRow("%s, one row a slice", name) << sql << params << 1 << 600000;
            QTest::addRow("%s, 7 rows a slice", name) << sql << params << 7 << 600000;
            QTest::addRow("%s, 64 rows a slice", name) << sql << params << 64 << 600000;
            QTest::addRow("%s, at once", name) << sql << params << SumInSlices::SliceRows << -1;
        }
    }
    // Example with 300 rows: the account statement lists 100 of them. At 7 rows a slice, 14 full
    // slices read 98 rows and a 15th reads the last 2 and finds none after, so 100/7 + 1 = 15. At
    // 64 rows a slice, 64 then 36 gives 2. The descending statement lists all 300: 300/64 + 1 = 5.
    void sumsInSlicesEqualTheWholeSum() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(int, sliceRows);
        QFETCH(int, budgetMs);
        TempDatabase t;
        auto db = t.open();
        writeMixedLedger(*db, 300);
        // The statement is wrapped as a subquery so its own condition and parameters hold.
        // coalesce turns the sum of no rows into 0, and count(*) gives the row total.
        Statement whole = db->prepare(
            QStringLiteral(
                "SELECT coalesce(sum(Fdebi), 0), coalesce(sum(Fcred), 0), count(*) FROM (%1) AS listed")
                .arg(sql));
        whole.bindAll(params);
        QVERIFY(whole.step());
        const int rows = int(whole.integer(2));
        QVERIFY(rows > 64);

        SumInSlices sum(BatchedQuery(sql, params, QStringLiteral("Fid"), columnsOf(*db, sql)),
                        {QStringLiteral("Fdebi"), QStringLiteral("Fcred")}, sliceRows);
        int slices = 1;
        // sumOn returns true on the call that finishes the sums, so each false return adds one
        // slice to the count.
        while (!sum.sumOn(*db, budgetMs))
            ++slices;
        QVERIFY(sum.isDone());
        QCOMPARE(sum.sums(), (QList<std::optional<Money>>{Money::fromCents(whole.integer(0)),
                                                          Money::fromCents(whole.integer(1))}));
        // The slices were as many as their size makes: the last one finds no row after the others.
        QCOMPARE(slices, budgetMs < 0 ? 1 : rows / sliceRows + 1);
    }

    // Asked without waiting, the sums come on the event loop, with no row read for them. A newer
    // request takes the place of an older one, a write shown drops the sum under way, and asking
    // again for the fields being summed only hands over who is told.
    void sumsAskedWithoutWaiting() {
        TempDatabase t;
        auto db = t.open();
        const MixedLedger written = writeMixedLedger(*db, 3000);
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccdet")));
        openLedgerOf101(ds);
        const int debit = ds.fieldIndex(QStringLiteral("Fdebi"));
        const int credit = ds.fieldIndex(QStringLiteral("Fcred"));
        // Runs once every event queued before it has run, so a sum that was going to come has come.
        const auto afterQueued = [] {
            bool ran = false;
            QTimer::singleShot(0, [&ran] { ran = true; });
            QTRY_VERIFY(ran);
        };

        int debitTold = 0;
        int creditTold = 0;
        // The credit request replaces this one: only credit is ever told, and the debit sum stays
        // unknown even after every queued event has run.
        ds.requestSums({debit}, [&] { ++debitTold; });
        QVERIFY(!ds.knownSums({debit}));
        ds.requestSums({credit}, [&] { ++creditTold; });
        QTRY_COMPARE(creditTold, 1);
        QCOMPARE(ds.knownSums({credit})->value(credit), std::optional(written.credit101));
        afterQueued();
        QCOMPARE(debitTold, 0);
        QVERIFY(!ds.knownSums({debit}));
        QVERIFY2(ds.rowCount() < 1000, "the sums must not read the rows");

        int earlierTold = 0;
        // Of two requests for the same field, only the later callback runs.
        ds.requestSums({debit}, [&] { ++earlierTold; });
        ds.requestSums({debit}, [&] { ++debitTold; });
        QTRY_COMPARE(debitTold, 1);
        QCOMPARE(earlierTold, 0);
        QCOMPARE(ds.knownSums({debit, credit})->value(debit), std::optional(written.debit101));

        // A shown write drops the debit sum already known.
        ds.edit(0, {{"Fdebi", QVariant::fromValue(Money::fromCents(0))}});
        QVERIFY(!ds.knownSums({debit}));
        int droppedTold = 0;
        ds.requestSums({credit}, [&] { ++droppedTold; });
        // The remove drops the credit request under way: its callback never runs and no credit sum
        // becomes known.
        ds.remove(1);
        afterQueued();
        QCOMPARE(droppedTold, 0);
        QVERIFY(!ds.knownSums({credit}));
        // One request for both fields tells its callback once, taking debitTold to 2.
        ds.requestSums({debit, credit}, [&] { ++debitTold; });
        QTRY_COMPARE(debitTold, 2);
        ds.fetchAll();
        Money debits;
        Money credits;
        for (int row = 0; row < ds.rowCount(); ++row) {
            // value<Money>() on a null field gives a default Money, which is zero, so nulls add
            // nothing.
            debits += ds.value(row, QStringLiteral("Fdebi")).value<Money>();
            credits += ds.value(row, QStringLiteral("Fcred")).value<Money>();
        }
        // The sums asked after the edit and remove equal those counted over every row loaded.
        QCOMPARE(ds.knownSums({debit, credit}),
                 std::optional(RowsInDatabase::Sums{{debit, debits}, {credit, credits}}));
    }

    // A sum that leaves the range of Money on the way, row by row in the statement's order, shows as
    // out of range, as the grid counting its rows finds it; each field on its own.
    void sumsOutOfRange_data() {
        QTest::addColumn<QList<qint64>>("debits");
        QTest::addColumn<bool>("inRange");
        const qint64 max = Money::MaxCents;
        QTest::newRow("the largest amount") << QList<qint64>{max, 0} << true;
        QTest::newRow("past it, within 64 bits") << QList<qint64>{max, 1} << false;
        QTest::newRow("below it") << QList<qint64>{-max, -max} << false;
        QTest::newRow("beyond 64 bits") << QList<qint64>(10, max) << false;
        // The running sum passes the maximum after the second row, so the result is out of range
        // although the final total is 7.
        QTest::newRow("back into range at the end") << QList<qint64>{max, max, -max, -max, 7} << false;
        // The running sum swings between the maximum and zero without leaving the range and ends
        // at 7.
        QTest::newRow("in range all the way") << QList<qint64>{max, -max, max, -max, 7} << true;
    }
    // Each row carries its debit and a credit of 5. total is kept only for in-range cases, since
    // out-of-range cases expect an empty optional.
    void sumsOutOfRange() {
        QFETCH(QList<qint64>, debits);
        QFETCH(bool, inRange);
        TempDatabase t;
        auto db = t.open();
        qint64 total = 0;
        for (qint64 cents : debits) {
            db->prepare(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Fdebi, Fcred) VALUES ('101', ?, 5)"))
                .bind(1, cents)
                .run();
            total += inRange ? cents : 0;
        }
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccdet")));
        // Opened on the catalog's own statement for Taccdet.
        ds.open();
        const int debit = ds.fieldIndex(QStringLiteral("Fdebi"));
        const int credit = ds.fieldIndex(QStringLiteral("Fcred"));
        const QHash<int, std::optional<Money>> sums = ds.sumsInDatabase({debit, credit});
        QCOMPARE(sums.value(debit),
                 inRange ? std::optional(Money::fromCents(total)) : std::optional<Money>());
        // Credits stay in range whatever the debits do: 5 per row, e.g. 10 rows give 50.
        QCOMPARE(sums.value(credit), std::optional(Money::fromCents(5 * debits.size())));
    }

    // The sums follow the rows: a write shown, another statement; a field the statement leaves out
    // sums to zero; a statement that is not read by its order is not summed in the file.
    void sumsFollowTheRows() {
        // 30 rows, of which 10 belong to account 101.
        TempDatabase t;
        auto db = t.open();
        const MixedLedger written = writeMixedLedger(*db, 30);
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccdet")));
        openLedgerOf101(ds);
        const int debit = ds.fieldIndex(QStringLiteral("Fdebi"));
        QCOMPARE(ds.sumsInDatabase({debit}).value(debit), std::optional(written.debit101));
        // The appended row becomes current, so the remove below takes it out again.
        ds.append({{"Faccnumb", "101"}, {"Fdebi", QVariant::fromValue(Money::fromCents(-250))}});
        // The shown append drops the known sum. Asking again includes the −250.
        QVERIFY(!ds.knownSums({debit}));
        QCOMPARE(ds.sumsInDatabase({debit}).value(debit),
                 std::optional(written.debit101 + Money::fromCents(-250)));
        ds.remove(ds.currentRow());
        QCOMPARE(ds.sumsInDatabase({debit}).value(debit), std::optional(written.debit101));

        ds.setStatement(QStringLiteral("SELECT Fid, Faccnumb FROM Taccdet ORDER BY Fid"));
        ds.open();
        // Fdebi is not among this statement's columns, so its sum is a zero Money.
        QCOMPARE(ds.sumsInDatabase({debit}).value(debit), std::optional(Money()));

        // Without Fid among its columns the statement is not read by its order, so the file is not
        // asked for sums.
        ds.setStatement(QStringLiteral("SELECT Faccnumb, Fdebi FROM Taccdet"));
        ds.open();
        QVERIFY(!ds.answersInDatabase());
        ds.close();
        // A closed dataset does not answer in the file either.
        QVERIFY(!ds.answersInDatabase());
    }

    // The freshly opened Tdesc dataset is empty. Row 0, row 3 and row −1 all lie outside it, and
    // each call throws out_of_range.
    void unknownRowIsAnErrorNotACrash() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        ds.open();
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ds.value(0, QStringLiteral("Fname")));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ds.edit(3, {{"Fname", QStringLiteral("x")}}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ds.remove(-1));
    }
};

TESVOR_TEST_MAIN(TestDataset)
#include "test_dataset.moc"
