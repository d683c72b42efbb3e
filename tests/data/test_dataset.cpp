#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QSignalSpy>

class TestDataset : public QObject {
    Q_OBJECT
private slots:
    void catalogFieldsHaveCaptions() {
        const DatasetDef& d = DatasetCatalog::get(QStringLiteral("Taccount"));
        QStringList captions;
        for (const FieldDef& f : d.fields)
            captions << f.caption;
        QCOMPARE(captions, (QStringList{"编码", "名称", "开户行", "账号", "类型"}));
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
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc WHERE Fname = '差旅费'")).toInt(), 1);
        ds.remove(0);
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.value(0, QStringLiteral("Fname")).toString(), QStringLiteral("办公费"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fname FROM Tdesc")).toString(), QStringLiteral("办公费"));
    }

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
        QVERIFY(!ds.currentValue(QStringLiteral("Fbank")).isValid());
    }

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
        QCOMPARE(again.value(0, QStringLiteral("Fdebi")).value<Money>().cents(), 123456);
        QCOMPARE(
            again.data(again.index(0, again.fieldIndex(QStringLiteral("Fdebi"))), Qt::DisplayRole).toString(),
            QStringLiteral("1234.56"));
        Dataset paid(*db, DatasetCatalog::get(QStringLiteral("Tpaybill")));
        paid.open();
        QVERIFY(paid.isEmpty()); // each bill dataset shows its own kind only
    }

    void locateIsExactAndMovesCurrentRow() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Tuser")));
        ds.open();
        QSignalSpy moved(&ds, &Dataset::currentRowChanged);
        QVERIFY(!ds.locate(QStringLiteral("Fuser"), QStringLiteral("sa")));
        QVERIFY(!ds.locate(QStringLiteral("Fuser"), QStringLiteral("SA ")));
        ds.append({{"Fuser", "O'Neil"}});
        QCOMPARE(ds.currentRow(), 1);
        QVERIFY(ds.locate(QStringLiteral("Fuser"), QStringLiteral("SA")));
        QCOMPARE(ds.currentRow(), 0);
        QVERIFY(ds.locate(QStringLiteral("Fuser"), QStringLiteral("O'Neil")));
        QCOMPARE(ds.currentRow(), 1);
        QVERIFY(moved.count() >= 3);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ds.currentValue(QStringLiteral("Fisbeg")));
    }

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
        QVERIFY(ds.locate(QStringLiteral("Fnumb"), QStringLiteral("2999")));
        QCOMPARE(ds.currentRow(), 2999);
        ds.append({{"Fnumb", "x"}});
        QCOMPARE(ds.rowCount(), 3001);
        QCOMPARE(ds.reportRowCount(), 3001);
    }

    void instancesAreIndependent() {
        TempDatabase t;
        auto db = t.open();
        Dataset a(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        Dataset b(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        a.open();
        b.setStatement(QStringLiteral("SELECT * FROM Taccount WHERE Fnumb = ?"), {QStringLiteral("none")});
        b.open();
        a.append({{"Fnumb", "1"}, {"Ftype", "现金"}});
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(b.rowCount(), 0);
        QVERIFY(a.isOpen());
    }

    void writingARowAnotherWindowDeletedIsAnError() {
        TempDatabase t;
        auto db = t.open();
        Dataset list(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        list.open();
        list.append({{"Fnumb", "1"}, {"Fname", "差旅费"}});
        Dataset other(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        other.open();
        other.remove(0);
        QVERIFY_THROWS_EXCEPTION(DbError, list.edit(0, {{"Fname", QStringLiteral("办公费")}}));
        QVERIFY_THROWS_EXCEPTION(DbError, list.remove(0));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 0);
    }

    void refusedWriteChangesNothing() {
        TempDatabase t;
        auto db = t.open();
        Dataset ds(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        ds.open();
        QVERIFY_THROWS_EXCEPTION(DbError, ds.append({{"Fnumb", QString(11, u'9')}, {"Ftype", "现金"}}));
        QVERIFY(ds.isEmpty());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 0);
    }
};

TESVOR_TEST_MAIN(TestDataset)
#include "test_dataset.moc"
