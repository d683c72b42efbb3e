/*
 * Tests the cheque register on its own: state transitions, stale reads from another connection,
 * the order of a step's checks, claim limits, book purchases, reminders and the listing filter.
 * Each test seeds the accounts and one book through ChequeBook::setUp. It moves cheques with
 * ChequeRegister::apply or the helpers below and reads Tcheque and Tchequestep back with SQL.
 * bringTo replays the register's own steps instead of writing states directly, so earlier steps
 * and their days exist for later checks.
 */
#include "ChequeBook.h"
#include "cheques/ChequeBooks.h"
#include "cheques/ChequeListing.h"
#include "cheques/ChequeRegister.h"
#include "cheques/ChequeReminders.h"
#include "data/Statement.h"
#include "support/TestMain.h"

namespace {
// The first serial of the book setUp buys; most tests step this cheque.
const QString First = QStringLiteral("10203301");

// A serial not in the register gives an invalid QVariant, which toLongLong turns into 0.
qint64 chequeId(const TempDatabase& t, const QString& serial) {
    return t.scalar("SELECT Fid FROM Tcheque WHERE Fserial = ?", {serial}).toLongLong();
}

// A step with every box filled well, so only the state decides.
ChequeStep fullStep(ChequeState to, QDate date = QDate(2024, 5, 10)) {
    ChequeStep s;
    s.to = to;
    s.date = date;
    s.claimer = "王芳";
    s.department = "采购部";
    s.purpose = "购材料";
    s.limit = "5,000.00";
    s.payee = "华信公司";
    // The 5,000.00 limit exceeds this 1,200.00 amount, so an issue after a claim built from this
    // helper passes the limit check.
    s.amount = "1,200.00";
    s.note = "填写错误";
    return s;
}

// Takes the first cheque to `state` the way the register does, step by step.
void bringTo(const TempDatabase& t, ChequeState state) {
    auto db = t.open();
    // Settled is reached only through Issued, Blank needs no step, and any other state is one step
    // from blank.
    const QList<ChequeState> path = state == ChequeState::Settled
                                        ? QList{ChequeState::Issued, ChequeState::Settled}
                                    : state == ChequeState::Blank ? QList<ChequeState>{}
                                                                  : QList{state};
    // Days start after the book's purchase day and advance by one per step, so no step falls
    // before the step before it.
    QDate day(2024, 5, 5);
    for (const ChequeState s : path) {
        const Verdict v = ChequeRegister::apply(*db, chequeId(t, First), fullStep(s, day), "SA");
        QVERIFY2(!v, v ? qPrintable(v->message) : "");
        day = day.addDays(1);
    }
}

// Counts all step rows; tests compare it before and after to prove a refused step writes none.
int steps(const TempDatabase& t) {
    return t.scalar("SELECT count(*) FROM Tchequestep").toInt();
}
} // namespace

class TestChequeRegister : public QObject {
    Q_OBJECT
private slots:
    // Every state against every step: forward only, 作废 and 挂失 from any state before 已报销,
    // and nothing after 已报销, 作废 or 挂失.
    void transitions_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("allowed");
        // Blank is not among the targets.
        const QList<ChequeState> targets{ChequeState::Claimed, ChequeState::Issued, ChequeState::Settled,
                                         ChequeState::Voided, ChequeState::Lost};
        // Rows: 空白, 已领用, 已签发, 已报销, 作废, 挂失; columns: the targets above.
        const QList<QList<bool>> table{
            {true, true, false, true, true},     {false, true, false, true, true},
            {false, false, true, true, true},    {false, false, false, false, false},
            {false, false, false, false, false}, {false, false, false, false, false}};
        // The table is indexed by position in ChequeStates::all(), so its rows must stay in that
        // list's order.
        for (int f = 0; f < ChequeStates::all().size(); ++f)
            for (int g = 0; g < targets.size(); ++g) {
                const ChequeState from = ChequeStates::all().at(f);
                QTest::addRow("%s to %s", qPrintable(ChequeStates::text(from)),
                              qPrintable(ChequeStates::text(targets[g])))
                    << int(from) << int(targets[g]) << table[f][g];
            }
    }
    // Brings the first cheque to the row's start state, tries one step to the target, and checks
    // the state, the step count and the refusal text.
    void transitions() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, allowed);
        TempDatabase t;
        ChequeBook::setUp(t);
        bringTo(t, ChequeState(from));
        const int before = steps(t);
        auto db = t.open();
        const Verdict v = ChequeRegister::apply(*db, chequeId(t, First),
                                                fullStep(ChequeState(to), QDate(2024, 5, 20)), "出纳");
        QCOMPARE(!v, allowed);
        const QString expected = ChequeStates::text(ChequeState(allowed ? to : from));
        QCOMPARE(ChequeBook::state(t, First), expected);
        QCOMPARE(steps(t), before + (allowed ? 1 : 0));
        // A refusal names the cheque and its current state before saying it cannot move.
        if (!allowed)
            QVERIFY2(v->message.startsWith(QStringLiteral("系统提示：支票10203301%1，不能")
                                               .arg(ChequeStates::text(ChequeState(from)))),
                     qPrintable(v->message));
    }

    // Seat 1 read the cheque blank; seat 2 voids it before seat 1 issues it from what it read.
    void aChequeSteppedElsewhereSinceReadIsNotSteppedOver() {
        TempDatabase t;
        ChequeBook::setUp(t);
        auto seat1 = t.open();
        // seat1 keeps the Cheque value read while the cheque was still blank.
        const std::optional<Cheque> read = ChequeRegister::findSerial(*seat1, ChequeBook::Bank, First);
        QVERIFY(read);
        // bringTo opens its own connection, which acts as seat 2.
        bringTo(t, ChequeState::Voided);
        const int before = steps(t);
        try {
            // issueForBill throws DbError instead of returning a Verdict when the cheque has
            // changed since it was read.
            ChequeRegister::issueForBill(*seat1, *read, fullStep(ChequeState::Issued), 0, {}, "出纳");
            QFAIL("issued over a voided cheque");
        } catch (const DbError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("系统提示：支票10203301刚被其他人改动过，请重新查询后再操作！"));
        }
        // The void stands and no step was added.
        QCOMPARE(ChequeBook::state(t, First), ChequeStates::text(ChequeState::Voided));
        QCOMPARE(steps(t), before);
    }

    // A step's boxes are checked in order; a refused step writes nothing.
    void stepChecks_data() {
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("box"); // which box of fullStep is spoiled
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const int claim = int(ChequeState::Claimed), issue = int(ChequeState::Issued),
                  voided = int(ChequeState::Voided);
        QTest::newRow("no day") << claim << "date"
                                << ""
                                << "系统提示：日期不能为空！"
                                << "stepdate";
        // The purchase is the cheque's only earlier step, so a day before it is refused.
        QTest::newRow("before the purchase") << issue << "date"
                                             << "2024-05-01"
                                             << "系统提示：日期不能早于这张支票上一步的日期2024-05-02！"
                                             << "stepdate";
        // A claimer of only a space counts as empty.
        QTest::newRow("no claimer") << claim << "claimer"
                                    << " "
                                    << "系统提示：领用人不能为空！"
                                    << "stepclaimer";
        // A limit that does not parse is refused at the limit box; its message is not checked, so
        // the expected message is empty.
        QTest::newRow("bad limit") << claim << "limit"
                                   << "五千"
                                   << ""
                                   << "steplimit";
        QTest::newRow("negative limit") << claim << "limit"
                                        << "-1"
                                        << "系统提示：限额不能为负数！"
                                        << "steplimit";
        QTest::newRow("no payee") << issue << "payee"
                                  << ""
                                  << "系统提示：收款单位不能为空！"
                                  << "steppayee";
        QTest::newRow("no amount") << issue << "amount"
                                   << ""
                                   << "系统提示：金额不能为空！"
                                   << "stepamount";
        // Zero is refused separately from an empty amount.
        QTest::newRow("zero amount") << issue << "amount"
                                     << "0.00"
                                     << "系统提示：金额必须大于零！"
                                     << "stepamount";
        QTest::newRow("no reason to void") << voided << "note"
                                           << ""
                                           << "系统提示：作废原因不能为空！"
                                           << "stepnote";
    }
    // Spoils one field of an otherwise full step toward the row's target and checks the refusal's
    // focus box; the cheque stays blank and no step is written.
    void stepChecks() {
        QFETCH(int, to);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        ChequeBook::setUp(t);
        ChequeStep step = fullStep(ChequeState(to));
        // Any box name other than those listed spoils the note.
        if (box == "date")
            step.date = QDate::fromString(value, Qt::ISODate);
        else if (box == "claimer")
            step.claimer = value;
        else if (box == "limit")
            step.limit = value;
        else if (box == "payee")
            step.payee = value;
        else if (box == "amount")
            step.amount = value;
        else
            step.note = value;
        auto db = t.open();
        const Verdict v = ChequeRegister::apply(*db, chequeId(t, First), step, "出纳");
        QVERIFY(v);
        if (!message.isEmpty())
            QCOMPARE(v->message, message);
        QCOMPARE(v->focus, focus);
        QCOMPARE(ChequeBook::state(t, First), QStringLiteral("空白"));
        QCOMPARE(steps(t), 0);
    }

    // A claim's limit holds the amount written on the cheque.
    void claimLimitHoldsTheAmount() {
        TempDatabase t;
        ChequeBook::setUp(t);
        bringTo(t, ChequeState::Claimed); // limit 5,000.00
        auto db = t.open();
        ChequeStep issue = fullStep(ChequeState::Issued);
        // One hundredth over the claim's limit is refused, while the limit itself is allowed, so
        // the bound is inclusive.
        issue.amount = "5,000.01";
        const Verdict v = ChequeRegister::apply(*db, chequeId(t, First), issue, "出纳");
        QVERIFY(v);
        QCOMPARE(v->message, QStringLiteral("系统提示：金额超过了领用时的限额5,000.00！"));
        issue.amount = "5,000.00";
        QVERIFY(!ChequeRegister::apply(*db, chequeId(t, First), issue, "出纳"));
    }

    // A limit box left at 0.00 is no limit, not a limit of nothing.
    void aZeroLimitIsNoLimit() {
        TempDatabase t;
        ChequeBook::setUp(t);
        auto db = t.open();
        ChequeStep claim = fullStep(ChequeState::Claimed);
        claim.limit = "0.00";
        QVERIFY(!ChequeRegister::apply(*db, chequeId(t, First), claim, "出纳"));
        // The zero limit is stored as NULL, so the following 1,200.00 issue passes.
        QVERIFY(t.scalar("SELECT Flimit FROM Tcheque WHERE Fserial = ?", {First}).isNull());
        QVERIFY(!ChequeRegister::apply(*db, chequeId(t, First), fullStep(ChequeState::Issued), "出纳"));
    }

    // Each step keeps its day and user; the cheque keeps what each step recorded.
    void stepsKeepDayUserAndDetails() {
        TempDatabase t;
        ChequeBook::setUp(t);
        auto db = t.open();
        const qint64 id = chequeId(t, First);
        // Each step has its own day and the claim has its own user, so the rows below show each
        // step's values.
        QVERIFY(!ChequeRegister::apply(*db, id, fullStep(ChequeState::Claimed, QDate(2024, 5, 6)), "王会计"));
        QVERIFY(!ChequeRegister::apply(*db, id, fullStep(ChequeState::Issued, QDate(2024, 5, 7)), "出纳"));
        ChequeStep settle = fullStep(ChequeState::Settled, QDate(2024, 5, 9));
        // For a settlement, the note becomes the cheque's stub, as Fstub shows below.
        settle.note = "报销单BX-17";
        QVERIFY(!ChequeRegister::apply(*db, id, settle, "出纳"));
        Statement st =
            db->prepare("SELECT Ffrom || '>' || Fto || ' ' || Fdate || ' ' || Fuser FROM Tchequestep "
                        "ORDER BY Fid");
        QStringList rows;
        while (st.step())
            rows << st.text(0);
        QCOMPARE(rows, (QStringList{"空白>已领用 2024-05-06 王会计", "已领用>已签发 2024-05-07 出纳",
                                    "已签发>已报销 2024-05-09 出纳"}));
        // Limit and amount are stored in hundredths, so 5,000.00 reads as 500000; the cheque's
        // user is the latest step's.
        QCOMPARE(
            t.scalar("SELECT Fclaimer || '|' || Fdept || '|' || Flimit || '|' || Fpayee || '|' || Famount "
                     "|| '|' || Fstub || '|' || Fuser FROM Tcheque WHERE Fid = ?",
                     {id})
                .toString(),
            QStringLiteral("王芳|采购部|500000|华信公司|120000|报销单BX-17|出纳"));
    }

    // A book: 25 or 50 eight-digit serials of a bank account, none overlapping another book of
    // the account; each serial becomes a blank cheque.
    void books_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("message"); // empty: bought
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("cheques"); // in the register afterwards (25 bought before)
        // The 25 serials right after the bought book do not overlap it, so the register grows to
        // 50.
        QTest::newRow("25 after the first") << "1002"
                                            << "转账支票"
                                            << "10203326"
                                            << "10203350"
                                            << "25.00"
                                            << ""
                                            << "" << 50;
        // A 50-cheque book of the other type with an empty cost is accepted.
        QTest::newRow("50 of the other type") << "1002"
                                              << "现金支票"
                                              << "00000001"
                                              << "00000050"
                                              << ""
                                              << ""
                                              << "" << 75;
        QTest::newRow("24") << "1002"
                            << "转账支票"
                            << "10203326"
                            << "10203349"
                            << ""
                            << "系统提示：一本支票为25张或50张，号码10203326至10203349不是一本！"
                            << "booklast" << 25;
        // A last serial below the first is refused at the last box; the message is not checked.
        QTest::newRow("last before first") << "1002"
                                           << "转账支票"
                                           << "10203350"
                                           << "10203326"
                                           << ""
                                           << ""
                                           << "booklast" << 25;
        QTest::newRow("first not digits") << "1002"
                                          << "转账支票"
                                          << "1020332A"
                                          << "10203350"
                                          << ""
                                          << "系统提示：起始号码必须是8位数字！"
                                          << "bookfirst" << 25;
        QTest::newRow("last of seven digits") << "1002"
                                              << "转账支票"
                                              << "10203326"
                                              << "1020335"
                                              << ""
                                              << "系统提示：终止号码必须是8位数字！"
                                              << "booklast" << 25;
        // Overlap is checked across types: a cash-cheque book sharing one serial with the transfer
        // book is refused.
        QTest::newRow("overlaps the bought book")
            << "1002"
            << "现金支票"
            << "10203325"
            << "10203349"
            << ""
            << "系统提示：账户1002已购置转账支票 10203301至10203325，与这本的号码重叠！"
            << "bookfirst" << 25;
        QTest::newRow("cash account") << "1001"
                                      << "转账支票"
                                      << "20000001"
                                      << "20000025"
                                      << ""
                                      << "系统提示：账户“1001”不是银行存款账户，不能购置支票！"
                                      << "bookaccount" << 25;
        QTest::newRow("unknown account") << "1009"
                                         << "转账支票"
                                         << "20000001"
                                         << "20000025"
                                         << ""
                                         << "系统提示：账户“1009”不存在！"
                                         << "bookaccount" << 25;
        QTest::newRow("unknown type") << "1002"
                                      << "本票"
                                      << "20000001"
                                      << "20000025"
                                      << ""
                                      << "系统提示：支票类型只能是转账支票或现金支票！"
                                      << "bookkind" << 25;
        QTest::newRow("negative cost") << "1002"
                                       << "转账支票"
                                       << "20000001"
                                       << "20000025"
                                       << "-5"
                                       << "系统提示：工本费不能为负数！"
                                       << "bookcost" << 25;
    }
    // Buys one book on the row's terms and checks the focus, the message and the cheque count;
    // every cheque in the register stays blank.
    void books() {
        QFETCH(QString, account);
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, cost);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, cheques);
        TempDatabase t;
        ChequeBook::setUp(t);
        auto db = t.open();
        const Verdict v = ChequeBooks::buy(*db, {account, kind, QDate(2024, 5, 6), first, last, cost}, "SA");
        // An empty focus on both sides means the purchase went through.
        QCOMPARE(v ? v->focus : QString(), focus);
        if (!message.isEmpty())
            QCOMPARE(v->message, message);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tcheque").toInt(), cheques);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tcheque WHERE Fstate <> '空白'").toInt(), 0);
        // The newest book has the highest Tchequebook id, and the descending order makes the
        // scalar read its highest serial, which must be the row's last.
        if (!v)
            QCOMPARE(t.scalar("SELECT Fserial FROM Tcheque WHERE Fbook = (SELECT max(Fid) FROM Tchequebook) "
                              "ORDER BY Fserial DESC")
                         .toString(),
                     last);
    }

    // Issued more than ten days ago and not matched with the bank's statement: 逾期未兑付. The
    // blank cheques left per account and type, with a hint below five.
    void reminders() {
        TempDatabase t;
        ChequeBook::setUp(t);
        auto db = t.open();
        // Counted to the reminder day, the first issue is eleven days old, the second exactly ten,
        // which is not more than ten, and the third is older but matched below.
        const QList<std::pair<QString, QDate>> issued{{"10203301", QDate(2024, 5, 9)},
                                                      {"10203302", QDate(2024, 5, 10)},
                                                      {"10203303", QDate(2024, 5, 3)}};
        for (const auto& [serial, day] : issued)
            QVERIFY(
                !ChequeRegister::apply(*db, chequeId(t, serial), fullStep(ChequeState::Issued, day), "出纳"));
        // The third is matched with the statement through its payment.
        t.exec("INSERT INTO Trecpaybill (Fkey, Faccnumb, Fnumb, Fdate, Fcred, Ftype) "
               "VALUES (7, '1002', 'FK7', '2024-05-03', 120000, '付款')");
        // Linking the cheque to bill 7 and matching that bill in Tstatmatch keeps it off the
        // overdue list.
        t.exec("UPDATE Tcheque SET Fbillkey = 7 WHERE Fserial = '10203303'");
        t.exec("INSERT INTO Tstatmatch (Fgroup, Fbillkey, Fmethod, Ftime) VALUES (1, 7, '手工', "
               "'2024-05-12 10:00:00')");
        // The zero-padded arg turns n = 4 into 10203304; voiding 10203304 to 10203323 leaves
        // 10203324 and 10203325, two blanks, below the hint's five.
        for (int n = 4; n <= 23; ++n)
            QVERIFY(!ChequeRegister::apply(*db,
                                           chequeId(t, QStringLiteral("102033%1").arg(n, 2, 10, QChar('0'))),
                                           fullStep(ChequeState::Voided), "出纳"));
        const QList<OverdueCheque> overdue = ChequeReminders::overdue(*db, QDate(2024, 5, 20));
        QCOMPARE(overdue.size(), 1);
        QCOMPARE(overdue[0].serial, QStringLiteral("10203301"));
        QCOMPARE(overdue[0].days, 11);
        // lines lists the overdue entries before the hints about blank cheques.
        QCOMPARE(ChequeReminders::lines(overdue, ChequeReminders::blanks(*db)),
                 (QStringList{
                     "逾期未兑付：账户1002 转账支票 10203301，2024-05-09签发给华信公司，金额1,200.00，已11天",
                     "账户1002 转账支票 剩余空白2张，不足5张，请及时购置"}));
    }

    // The listing's filter by state and period (the day of each cheque's current state).
    void listingFilters() {
        TempDatabase t;
        ChequeBook::setUp(t);
        auto db = t.open();
        QVERIFY(!ChequeRegister::apply(*db, chequeId(t, "10203302"),
                                       fullStep(ChequeState::Issued, QDate(2024, 5, 9)), "出纳"));
        QVERIFY(!ChequeRegister::apply(*db, chequeId(t, "10203305"),
                                       fullStep(ChequeState::Lost, QDate(2024, 6, 1)), "出纳"));
        // The fields are account, type, state, period start and period end; an empty field filters
        // nothing.
        ChequeFilter issued{"1002", "转账支票", ChequeState::Issued, {}, {}};
        // The first line is a tab-separated header, and the issued row fills only what an issue
        // records: day, payee, amount and user.
        QCOMPARE(
            ChequeListing::lines(*db, issued),
            (QStringList{
                "账户\t类型\t支票号码\t状态\t日期\t领用人\t部门\t用途\t限额\t收款单位\t金额\t付款单号\t"
                "存根\t原因\t经办人",
                "1002\t转账支票\t10203302\t已签发\t2024-05-09\t\t\t\t\t华信公司\t1,200.00\t\t\t\t出纳"}));
        // The period matches the day of each cheque's current state, so only the lost cheque falls
        // in it, after the header.
        ChequeFilter june{{}, {}, std::nullopt, QDate(2024, 6, 1), QDate(2024, 6, 30)};
        const QStringList lines = ChequeListing::lines(*db, june);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].startsWith("1002\t转账支票\t10203305\t挂失\t2024-06-01"));
        ChequeFilter blanks{"1002", {}, ChequeState::Blank, {}, {}};
        // Two of the 25 cheques are no longer blank, leaving 23 rows plus the header.
        QCOMPARE(ChequeListing::lines(*db, blanks).size(), 1 + 23);
    }
};

// Provides the test program's entry point for this class; the moc include follows because the
// class is declared in this source file.
TESVOR_TEST_MAIN(TestChequeRegister)
#include "test_cheque_register.moc"
