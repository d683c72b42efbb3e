// What the bank reconciliation window does, apart from its widgets: a selection's sums and when
// they may be matched, a month imported, matched automatically pass by pass, by hand and through a
// suggestion, a whole match undone, and the 调节表 laid out side by side for print and export.
#include "ReconcileMonth.h"
#include "data/Database.h"
#include "reconcile/ReconcileDesk.h"
#include "reconcile/ReconciliationSheet.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {
const MatchAuthor Cashier{QStringLiteral("SA"), QDateTime(QDate(2024, 6, 3), QTime(9, 0))};

// "收 100.00", "付 30.00", "付 30.00 ✔" (matched).
QList<ReconcileItem> items(const QStringList& texts) {
    QList<ReconcileItem> list;
    for (const QString& t : texts) {
        const QStringList f = t.split(u' ');
        ReconcileItem i;
        i.id = list.size() + 1;
        i.direction = f[0] == QStringLiteral("收") ? Direction::In : Direction::Out;
        i.amount = *Money::parse(f[1]);
        i.group = f.size() > 2 ? 1 : 0;
        list << i;
    }
    return list;
}

struct Desk {
    TempDatabase file;
    std::unique_ptr<Database> db = file.open();
    QTemporaryDir dir;
    ReconcileDesk desk{*db, [] { return Cashier; }};

    Desk() {
        ReconcileMonth::addBook(file);
        desk.choose(QString::fromLatin1(ReconcileMonth::Account), QDate(2024, 5, 31));
    }
    StatementImportResult import() {
        const QString path = dir.filePath(QStringLiteral("五月.csv"));
        ReconcileMonth::writeStatement(path);
        return desk.importStatement(path);
    }
    qint64 line(const char* serial) {
        return file.scalar("SELECT Fid FROM Tbankstat WHERE Fserial = ?", {QString::fromUtf8(serial)})
            .toLongLong();
    }
    qint64 bill(const char* number) {
        return file.scalar("SELECT Fkey FROM Trecpaybill WHERE Fnumb = ?", {QString::fromUtf8(number)})
            .toLongLong();
    }
    // The open items of each side by number, "SK02 FK02 | 1-03".
    QString open() {
        QStringList bills;
        for (const ReconcileItem& i : desk.bills(false))
            bills << i.number;
        QStringList lines;
        for (const ReconcileItem& i : desk.lines(false))
            lines << i.number;
        return bills.join(u' ') + QStringLiteral(" | ") + lines.join(u' ');
    }
};

// A row of the sheet as "left amount | right amount", empty cells as "-".
QString sheetRow(MemoryDataSource& sheet, int row) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) {
        const QString text = formatFieldValue(sheet.reportValue(row, c), sheet.field(c));
        cells << (text.isEmpty() ? QStringLiteral("-") : text);
    }
    return QStringLiteral("%1 %2 | %3 %4").arg(cells[0], cells[1], cells[2], cells[3]);
}
} // namespace

class TestReconcileDesk : public QObject {
    Q_OBJECT
private slots:
    void aSelectionMatchesOnlyWhenItsSumsAgree_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<bool>("canMatch");
        QTest::newRow("one line, two bills that add up")
            << QStringList{"付 100.00"} << QStringList{"付 30.00", "付 70.00"} << true;
        QTest::newRow("two lines, one bill")
            << QStringList{"收 60.00", "收 40.00"} << QStringList{"收 100.00"} << true;
        QTest::newRow("a cent apart")
            << QStringList{"付 100.00"} << QStringList{"付 30.00", "付 69.99"} << false;
        QTest::newRow("the same amount the other way")
            << QStringList{"收 100.00"} << QStringList{"付 100.00"} << false;
        QTest::newRow("money in and out netted")
            << QStringList{"收 70.00"} << QStringList{"收 100.00", "付 30.00"} << true;
        QTest::newRow("many with many")
            << QStringList{"付 50.00", "付 50.00"} << QStringList{"付 30.00", "付 70.00"} << false;
        QTest::newRow("no bill") << QStringList{"付 100.00"} << QStringList() << false;
        QTest::newRow("a bill matched already")
            << QStringList{"付 100.00"} << QStringList{"付 100.00 matched"} << false;
    }
    void aSelectionMatchesOnlyWhenItsSumsAgree() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, bills);
        QFETCH(bool, canMatch);
        QCOMPARE(ReconcileDesk::sums(items(lines), items(bills)).canMatch(), canMatch);
    }

    void aMonthIsImportedAndMatchedPassByPass() {
        Desk d;
        const StatementImportResult imported = d.import();
        QCOMPARE(imported.added, 5);
        QCOMPARE(d.file.scalar("SELECT Fuser || ' ' || Ffile FROM Tstatbatch").toString(),
                 QStringLiteral("SA 五月.csv"));
        QCOMPARE(d.open(), QStringLiteral("SK01 FK01 FK02 FK03 SK02 | 1-01 1-02 1-03 1-04 1-05"));

        const AutomaticMatches matched = d.desk.matchAutomatically();
        QCOMPARE(matched.bySettleNo, 1);
        QCOMPARE(matched.byAmountAndDate, 1);
        QCOMPARE(d.open(), QStringLiteral("FK02 FK03 SK02 | 1-03 1-04 1-05"));
        // The matched ones stay listed, ticked, when asked for.
        QCOMPARE(d.desk.lines(true).size(), 5);
        QVERIFY(d.desk.lines(true).first().matched());

        // Only the deposit eight days off is suggested; accepted, it is matched.
        const QList<Suggestion> suggested = d.desk.suggestions();
        QCOMPARE(suggested.size(), 1);
        QCOMPARE(suggested.first().line.number + u'~' + suggested.first().bill.number,
                 QStringLiteral("1-04~SK02"));
        QVERIFY(!d.desk.accept(suggested.first()));
        QCOMPARE(d.open(), QStringLiteral("FK02 FK03 | 1-03 1-05"));
        QVERIFY(d.desk.suggestions().isEmpty());
        QCOMPARE(d.file
                     .scalar("SELECT Fmethod || Fuser || Ftime FROM Tstatmatch WHERE Fstatid = ?",
                             {d.line("1-04")})
                     .toString(),
                 QStringLiteral("手工SA2024-06-03 09:00:00"));
    }

    void aRefusedSuggestionStaysAwayForTheAccount() {
        Desk d;
        d.import();
        d.desk.matchAutomatically();
        d.desk.refuse(d.desk.suggestions().first());
        QVERIFY(d.desk.suggestions().isEmpty());
        d.desk.choose(QString::fromLatin1(ReconcileMonth::Account), QDate(2024, 6, 30));
        QVERIFY(d.desk.suggestions().isEmpty());
        // Nothing was written: the pair is still open on both sides.
        QCOMPARE(d.open(), QStringLiteral("FK02 FK03 SK02 | 1-03 1-04 1-05"));
    }

    void aMatchByHandMustAddUpAndIsUndoneWhole() {
        Desk d;
        d.import();
        const Verdict apart = d.desk.match({d.line("1-03")}, {d.bill("FK02")});
        QVERIFY(apart);
        QCOMPARE(apart->message,
                 QStringLiteral("系统提示：对账单金额合计 -100.00 与单据金额合计 -30.00 不等，不能勾对！"));
        QCOMPARE(d.file.scalar("SELECT count(*) FROM Tstatmatch").toInt(), 0);

        QVERIFY(!d.desk.match({d.line("1-03")}, {d.bill("FK02"), d.bill("FK03")}));
        QCOMPARE(d.open(), QStringLiteral("SK01 FK01 SK02 | 1-01 1-02 1-04 1-05"));
        // Undoing from one bill of the match opens the line and the other bill too.
        QVERIFY(d.desk.undoBill(d.bill("FK03")));
        QCOMPARE(d.open(), QStringLiteral("SK01 FK01 FK02 FK03 SK02 | 1-01 1-02 1-03 1-04 1-05"));
        QVERIFY(!d.desk.undoLine(d.line("1-03")));
    }

    // Matched as the cashier would, the fee is what the books lack, and the sheet lays both sides
    // out line against line with the items under their lines.
    void theSheetSetsTheTwoSidesSideBySide() {
        Desk d;
        d.import();
        d.desk.matchAutomatically();
        QVERIFY(!d.desk.match({d.line("1-03")}, {d.bill("FK02"), d.bill("FK03")}));
        QVERIFY(!d.desk.accept(d.desk.suggestions().first()));
        BankReconciliation table = d.desk.reconciliation();
        QVERIFY(table.balanced());
        // A cheque still out, to see the books' side listed beside the bank's fee.
        table.booksPaid << OutstandingItem{QDate(2024, 5, 30), QStringLiteral("FK09"), QStringLiteral("押金"),
                                           *Money::parse("8.00")};
        table.booksPaid << OutstandingItem{QDate(2024, 5, 31), QStringLiteral("FK10"), QString(),
                                           *Money::parse("2.00")};
        MemoryDataSource sheet = ReconciliationSheet::rows(table);
        QStringList rows;
        for (int r = 0; r < sheet.reportRowCount(); ++r)
            rows << sheetRow(sheet, r);
        QCOMPARE(rows, (QStringList{
                           "企业银行存款日记账余额 320.00 | 银行对账单余额 315.00",
                           "加：银行已收、企业未收 0.00 | 加：企业已收、银行未收 0.00",
                           "减：银行已付、企业未付 5.00 | 减：企业已付、银行未付 10.00",
                           "　　2024-05-31 1-05 手续费 5.00 | 　　2024-05-30 FK09 押金 8.00",
                           "- - | 　　2024-05-31 FK10 2.00",
                           "调节后余额 315.00 | 调节后余额 305.00",
                           "结论：两方调节后余额不相等，相差 10.00。 - | - -",
                       }));
        // The head of the page reads the account and the day from the current row.
        QCOMPARE(sheet.reportCurrentRow(), 0);
        QCOMPARE(sheet.reportValue(0, 5).toString() + sheet.reportValue(0, 8).toString(),
                 QStringLiteral("100243001234567890"));
        QCOMPARE(sheet.reportValue(0, 9).toDate(), QDate(2024, 5, 31));
    }
};

TESVOR_TEST_MAIN(TestReconcileDesk)
#include "test_reconcile_desk.moc"
