// The audit trail of every kind of change: one row in the change's own transaction (none when the
// change is rolled back), naming the user, the table, the record and the fields old → new; a
// password hash never in it.
#include "audit/AuditChain.h"
#include "audit/AuditTrail.h"
#include "audit/AuditedWrite.h"
#include "bills/BillSave.h"
#include "core/PasswordChange.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/PasswordHash.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "masterdata/DescRules.h"
#include "period/ClosingReversal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "records/RecordSave.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// The period start that every bill save and removal here is given; the receipt form's date lies a
// week after it, in the same month.
const QDate PeriodStart(2024, 5, 1);

// A receipt on account 1001 that the setup and the bill kinds save or save again, with only the
// description changing between calls. Its amount carries a grouping comma, yet the "bill added"
// row expects the trail to hold 1409.50, so the trail keeps the amount without the comma.
BillForm receipt(const QString& description) {
    BillForm f;
    f.accountNumber = "1001";
    f.accountName = "现金";
    f.voucher = "记1";
    f.description = description;
    f.date = QDate(2024, 5, 8);
    f.amount = "1,409.50";
    f.payee = "华信公司";
    return f;
}

// Yields the first column of the first row, or an invalid QVariant when the query gives no row;
// auditRows relies on count(*) always giving exactly one row.
QVariant scalar(Database& db, const QString& sql) {
    Statement st = db.prepare(sql);
    return st.step() ? st.value(0) : QVariant();
}

int auditRows(Database& db) {
    return int(scalar(db, "SELECT count(*) FROM Taudit").toLongLong());
}

// Every row of a table as text, to see that a rolled-back change left it as it was.
QString tableText(Database& db, const QString& table) {
    // ORDER BY 1 sorts by the first column, so two snapshots of an unchanged table come out in the
    // same order. NULL cells print as "-", so a NULL that turns into empty text, or back, changes
    // the result. The table name is spliced into the SQL, so only the fixed names from the data
    // rows go here.
    Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    QStringList rows;
    while (st.step()) {
        QStringList cells;
        for (int c = 0; c < st.columnCount(); ++c)
            cells << (st.isNull(c) ? QStringLiteral("-") : st.text(c));
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}

// The dataset of the catalog, open, its current row on the record whose field has the value.
std::unique_ptr<Dataset> openAt(Database& db, const QString& dataset, const QString& field = {},
                                const QString& value = {}) {
    // An empty field leaves the dataset on whatever row open() makes current. A field that no row
    // matches throws, so a missing fixture ends the test instead of letting the change act on the
    // wrong record.
    auto ds = std::make_unique<Dataset>(db, DatasetCatalog::get(dataset));
    ds->open();
    if (!field.isEmpty() && !ds->locate(field, value))
        throw std::runtime_error("fixture row missing");
    return ds;
}

// An empty Verdict means the operation went through; a set one carries the refusal, which is
// thrown so the test stops with its message.
void requireDone(const Verdict& v) {
    if (v)
        throw std::runtime_error(v->message.toStdString());
}

// What each kind of change needs before it, committed.
void prepare(const QString& kind, BookFixture& book) {
    Database& db = book.db();
    book.addAccount("1001", "现金");
    book.addAccount("1002", "工行", "银行存款");
    // Revising or deleting a bill needs a receipt already saved; perform finds it again by its
    // description 收货款.
    if (kind.startsWith("bill ") && kind != "bill added") {
        auto bills = openAt(db, "Trecbill");
        requireDone(
            BillSave::save(db, *bills, BillKind::Receipt, EntryMode::Add, receipt("收货款"), PeriodStart));
    }
    if (kind == "client revised")
        AuditedWrite::append(*openAt(db, "Tclient"), {{"Fnumb", "C01"}, {"Fname", "华信公司"}});
    if (kind == "vendor deleted")
        AuditedWrite::append(*openAt(db, "Tvender"), {{"Fnumb", "V01"}, {"Fname", "东方物业"}});
    if (kind == "template path saved")
        AuditedWrite::append(*openAt(db, "Tbankbill"), {{"Fbank", "工商银行"}, {"Fname", "电汇凭证"}});
    // The three period kinds all start from an opening balance on the cash account.
    if (kind == "books started" || kind == "month closed" || kind == "closing reversed")
        book.addOpening("1001", "借", "1000");
    if (kind == "month closed" || kind == "closing reversed")
        requireDone(StartBooks::start(db, {2024, 1}));
    if (kind == "closing reversed")
        requireDone(MonthEndClosing::close(db, {2024, 1}));
}

// Each kind makes one change through the path the program itself uses. The test calls this twice
// on one prepared state, the first time inside a transaction that is rolled back, so every branch
// must work again on the state that undo leaves. An unknown kind throws, so a data row without a
// branch here fails loudly.
void perform(const QString& kind, Database& db) {
    if (kind == "bill added")
        requireDone(BillSave::save(db, *openAt(db, "Trecbill"), BillKind::Receipt, EntryMode::Add,
                                   receipt("收货款"), PeriodStart));
    else if (kind == "bill revised")
        requireDone(BillSave::save(db, *openAt(db, "Trecbill", "Fdesc", "收货款"), BillKind::Receipt,
                                   EntryMode::Revise, receipt("收房租"), PeriodStart));
    else if (kind == "bill deleted")
        requireDone(BillSave::remove(db, *openAt(db, "Trecbill", "Fdesc", "收货款"), PeriodStart, {}));
    else if (kind == "account added")
        AuditedWrite::append(*openAt(db, "Taccount"),
                             {{"Fnumb", "1003"}, {"Fname", "农行"}, {"Ftype", "银行存款"}});
    else if (kind == "client revised") {
        // The client row from prepare was written without a city, so the trail shows its old value
        // as （空）.
        auto clients = openAt(db, "Tclient", "Fnumb", "C01");
        AuditedWrite::edit(*clients, clients->currentRow(), {{"Fcity", "杭州"}});
    } else if (kind == "vendor deleted") {
        // Removes the vendor appended in prepare; the trail row keeps its name as the old value.
        auto vendors = openAt(db, "Tvender", "Fnumb", "V01");
        AuditedWrite::remove(*vendors, vendors->currentRow());
    } else if (kind == "description added by its form")
        requireDone(RecordSave::save(*openAt(db, "Tdesc"), EntryMode::Add, DescRules::form(),
                                     {{"numb", "01"}, {"name", "房租"}}));
    else if (kind == "user added")
        AuditedWrite::append(
            *openAt(db, "Tuser"),
            {{"Fuser", "李出纳"}, {"Fpass", PasswordHash::hash("1234")}, {"Frecbill", true}});
    else if (kind == "password changed")
        requireDone(PasswordChange::apply(*openAt(db, "Tuser"), "SA", {"482915", "新密码", "新密码"}));
    else if (kind == "profile saved")
        AuditedWrite::append(*openAt(db, "Tcorp"), {{"Fname", "杭州华信贸易有限公司"}});
    else if (kind == "template path saved") {
        // The template row from prepare has no path, hence 模板路径：（空） followed by the new path;
        // Fpath is written under a label here, unlike Fpass for a user.
        auto forms = openAt(db, "Tbankbill", "Fname", "电汇凭证");
        AuditedWrite::edit(*forms, forms->currentRow(), {{"Fpath", "report/dianhui.apt"}});
    } else if (kind == "books started")
        requireDone(StartBooks::start(db, {2024, 1}));
    else if (kind == "month closed")
        requireDone(MonthEndClosing::close(db, {2024, 1}));
    else if (kind == "closing reversed")
        requireDone(ClosingReversal::reverse(db, {2024, 2}));
    else
        throw std::logic_error("unknown kind");
}
} // namespace

class TestAuditTrail : public QObject {
    Q_OBJECT
private slots:
    // Each row's tag is the kind that prepare and perform dispatch on, so a tag must match their
    // strings exactly. key is the last word of the trail key: record rows carry something and a
    // blank before it, while period rows are the period alone. changes is matched with contains.
    void eachKindOfChangeLeavesOneRowInItsTransaction_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("changes"); // a part of the changes
        QTest::newRow("bill added") << "Trecpaybill"
                                    << "SK1001"
                                    << "新增"
                                    << "金额：1409.50";
        QTest::newRow("bill revised") << "Trecpaybill"
                                      << "SK1001"
                                      << "修改"
                                      << "摘要：收货款 → 收房租";
        QTest::newRow("bill deleted") << "Trecpaybill"
                                      << "SK1001"
                                      << "删除"
                                      << "对方单位：华信公司";
        // Several fields of one change go into a single row, joined by a full-width semicolon.
        QTest::newRow("account added") << "Taccount"
                                       << "1003"
                                       << "新增"
                                       << "名称：农行；类型：银行存款";
        QTest::newRow("client revised") << "Tclient"
                                        << "C01"
                                        << "修改"
                                        << "市/县：（空） → 杭州";
        QTest::newRow("vendor deleted") << "Tvender"
                                        << "V01"
                                        << "删除"
                                        << "名称：东方物业";
        QTest::newRow("description added by its form") << "Tdesc"
                                                       << "01"
                                                       << "新增"
                                                       << "名称：房租";
        QTest::newRow("user added") << "Tuser"
                                    << "李出纳"
                                    << "新增"
                                    << "收款单：是";
        // The password field is named by its column rather than a label, with a placeholder
        // instead of its values.
        QTest::newRow("password changed") << "Tuser"
                                          << "SA"
                                          << "修改"
                                          << "Fpass：（内容不记录）";
        QTest::newRow("profile saved") << "Tcorp"
                                       << "杭州华信贸易有限公司"
                                       << "新增"
                                       << "名称：杭州华信贸易有限公司";
        QTest::newRow("template path saved") << "Tbankbill"
                                             << "电汇凭证"
                                             << "修改"
                                             << "模板路径：（空） → report/dianhui.apt";
        QTest::newRow("books started") << "Tsystem"
                                       << "2024年1月"
                                       << "启用账簿"
                                       << "会计期间：2024年1月";
        // A closing is keyed by the period it moves to, and its change reads old → new; a reversal
        // moves the other way.
        QTest::newRow("month closed") << "Tsystem"
                                      << "2024年2月"
                                      << "月末结账"
                                      << "会计期间：2024年1月 → 2024年2月";
        QTest::newRow("closing reversed") << "Tsystem"
                                          << "2024年1月"
                                          << "撤消结账"
                                          << "会计期间：2024年2月 → 2024年1月";
    }
    // prepare commits its setup first; only then is the actor named and the trail and table
    // captured, so before and stored hold exactly what the change must add to and must return to.
    void eachKindOfChangeLeavesOneRowInItsTransaction() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, action);
        QFETCH(QString, changes);
        const QString kind = QTest::currentDataTag();
        TempDatabase t;
        BookFixture book(t);
        Database& db = book.db();
        prepare(kind, book);
        db.setActor("张会计");
        const int before = auditRows(db);
        const QString stored = tableText(db, table);
        {
            // Leaving this block without a commit undoes the change, and the trail row counted
            // inside must go with it, which shows the row was written in the change's own
            // transaction.
            Transaction outer(db);
            perform(kind, db);
            QCOMPARE(auditRows(db), before + 1); // written with the change, inside its transaction
        }
        QCOMPARE(auditRows(db), before); // rolled back with it
        QCOMPARE(tableText(db, table), stored);

        // Done again outside any transaction, the change now stays, and its row is the one with
        // the highest Fid.
        perform(kind, db);
        QCOMPARE(auditRows(db), before + 1);
        Statement last = db.prepare("SELECT Fuser, Ftable, Fkey, Faction, Fchanges, Ftime FROM Taudit "
                                    "ORDER BY Fid DESC LIMIT 1");
        QVERIFY(last.step());
        QCOMPARE(last.text(0), QStringLiteral("张会计"));
        QCOMPARE(last.text(1), table);
        QVERIFY2(last.text(2).endsWith(" " + key) || last.text(2) == key, qPrintable(last.text(2)));
        QCOMPARE(last.text(3), action);
        QVERIFY2(last.text(4).contains(changes), qPrintable(last.text(4)));
        // Ftime must parse as text in exactly this format.
        QVERIFY(QDateTime::fromString(last.text(5), "yyyy-MM-dd HH:mm:ss").isValid());
        // The read statement is reset before AuditChain reads the trail again.
        last.reset();
        // The check over the whole trail, the new row included, must report no problems.
        QCOMPARE(AuditChain::problems(db), QStringList());
    }

    // A refused change writes nothing, to the table or to the trail.
    void aRefusedSaveLeavesNoRow() {
        // A fresh database with no fixture holds no trail rows, so any row counted afterwards
        // would come from the refused save.
        TempDatabase t;
        auto db = t.open();
        BillForm noAmount = receipt("收货款");
        // An amount of zero is refused, so the save's Verdict is set.
        noAmount.amount = "0";
        QVERIFY(BillSave::save(*db, *openAt(*db, "Trecbill"), BillKind::Receipt, EntryMode::Add, noAmount,
                               PeriodStart));
        QCOMPARE(auditRows(*db), 0);
    }

    // A revision that changes nothing is no change to record.
    void aRevisionWithTheSameValuesLeavesNoRow() {
        // The append writes the one row; the edit with the same name must add none, leaving the
        // count at 1.
        TempDatabase t;
        auto db = t.open();
        AuditedWrite::append(*openAt(*db, "Tdesc"), {{"Fnumb", "01"}, {"Fname", "房租"}});
        auto descriptions = openAt(*db, "Tdesc", "Fnumb", "01");
        AuditedWrite::edit(*descriptions, descriptions->currentRow(), {{"Fname", "房租"}});
        QCOMPARE(auditRows(*db), 1);
    }

    // The hash of a password stays in its table: the trail only says that it changed.
    void noPasswordHashInTheTrail() {
        // Three audited changes to one user, namely the append, the password change and the
        // removal, each expected to write one row.
        TempDatabase t;
        auto db = t.open();
        AuditedWrite::append(*openAt(*db, "Tuser"),
                             {{"Fuser", "李出纳"}, {"Fpass", PasswordHash::hash("1234")}});
        // An empty Verdict from apply means success; the old password given is the one hashed in
        // the append above.
        QVERIFY(!PasswordChange::apply(*openAt(*db, "Tuser"), "李出纳", {"1234", "5678", "5678"}));
        auto users = openAt(*db, "Tuser", "Fuser", "李出纳");
        AuditedWrite::remove(*users, users->currentRow());
        QCOMPARE(auditRows(*db), 3);
        // SA's stored hash, read from its table, is one more hash that must not appear in any of
        // the three rows, and neither may the "$argon2" prefix of an encoded Argon2 hash.
        const QString hash = scalar(*db, "SELECT Fpass FROM Tuser WHERE Fuser = 'SA'").toString();
        Statement rows = db->prepare("SELECT Fchanges FROM Taudit");
        while (rows.step()) {
            QVERIFY2(rows.text(0).contains("Fpass：（内容不记录）"), qPrintable(rows.text(0)));
            QVERIFY2(!rows.text(0).contains("$argon2"), qPrintable(rows.text(0)));
            QVERIFY(!rows.text(0).contains(hash));
        }
    }

    // A connection no one signed in to is the program's own, as tesvor-admin's commands are.
    void withoutASignedInUserTheProgramIsNamed() {
        // No actor is set on this connection, so the row names the application itself.
        TempDatabase t;
        auto db = t.open();
        AuditTrail::record(*db, "Tsystem", "2024年1月", AuditActions::Closing, {});
        QCOMPARE(scalar(*db, "SELECT Fuser FROM Taudit").toString(), QCoreApplication::applicationName());
    }
};

TESVOR_TEST_MAIN(TestAuditTrail)
#include "test_audit_trail.moc"
