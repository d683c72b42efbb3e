// The matching rules apart from the file: the certain passes take one-to-one certainties only,
// and the score ranks what is left.
#include "reconcile/Matching.h"
#include "support/TestMain.h"

namespace {
// "7 收 100.00 05-03 [number] [name]": an id, the direction, the amount, the day in May 2024.
MatchItem item(const QString& text) {
    // The row is split on single spaces, so no field may contain one; thousands commas, as in
    // "7,000.00", stay inside the amount field.
    const QStringList f = text.split(u' ');
    MatchItem m;
    m.id = f[0].toLongLong();
    // Any direction text other than 收 becomes Out.
    m.direction = f[1] == QStringLiteral("收") ? Direction::In : Direction::Out;
    // The parse result is dereferenced without a check, so every amount written in the rows below
    // must parse.
    m.amount = *Money::parse(f[2]);
    // Rows give only month and day, so the year is prefixed to form an ISO date that fromString
    // accepts.
    m.date = QDate::fromString(QStringLiteral("2024-") + f[3], Qt::ISODate);
    // value() returns an empty string past the end of the list, so a missing fifth field and a "-"
    // both leave settleNo empty. The "-" keeps the fifth place filled so that a name can follow as
    // the sixth field.
    m.settleNo = f.value(4) == QStringLiteral("-") ? QString() : f.value(4);
    m.name = f.value(5);
    return m;
}

// Builds the items in the order of the texts, which is the order the matching functions receive
// them.
QList<MatchItem> items(const QStringList& texts) {
    QList<MatchItem> list;
    for (const QString& t : texts)
        list << item(t);
    return list;
}
} // namespace

// Every case works on in-memory MatchItem lists; no database is opened.
class TestMatching : public QObject {
    Q_OBJECT
private slots:
    void certainPairs_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("bills");
        // The pairs are compared as an ordered list, so each row also fixes the order in which
        // certainPairs returns them.
        QTest::addColumn<QStringList>("pairs"); // "line-bill", in the order taken
        QTest::newRow("same amount, a day apart")
            << QStringList{"1 收 100.00 05-03"} << QStringList{"10 收 100.00 05-04"} << QStringList{"1-10"};
        QTest::newRow("the direction differs")
            << QStringList{"1 收 100.00 05-03"} << QStringList{"10 付 100.00 05-03"} << QStringList{};
        QTest::newRow("the amount differs by a cent")
            << QStringList{"1 付 100.00 05-03"} << QStringList{"10 付 100.01 05-03"} << QStringList{};
        // The window is inclusive at DefaultWindowDays: the 10th against the 5th is five days and
        // pairs, while the 11th against the 5th is six and does not.
        QTest::newRow("five days is within the window")
            << QStringList{"1 付 80.00 05-10"} << QStringList{"10 付 80.00 05-05"} << QStringList{"1-10"};
        QTest::newRow("six days is not")
            << QStringList{"1 付 80.00 05-11"} << QStringList{"10 付 80.00 05-05"} << QStringList{};
        // A second candidate on either side blocks the pair entirely; the nearer date does not
        // win.
        QTest::newRow("two bills for one line: none taken")
            << QStringList{"1 付 50.00 05-03"} << QStringList{"10 付 50.00 05-02", "11 付 50.00 05-04"}
            << QStringList{};
        QTest::newRow("two lines for one bill: none taken")
            << QStringList{"1 付 50.00 05-03", "2 付 50.00 05-05"} << QStringList{"10 付 50.00 05-04"}
            << QStringList{};
        // Each fee has exactly one bill of its amount within the window, the other being seventeen
        // days off. That makes both pairs certain, even though the bills are listed in the
        // opposite order.
        QTest::newRow("two fees far apart each find their own")
            << QStringList{"1 付 2.00 05-03", "2 付 2.00 05-20"}
            << QStringList{"10 付 2.00 05-20", "11 付 2.00 05-03"} << QStringList{"1-11", "2-10"};
        // Both lines share an amount and a day, and both bills do too, so only the settle numbers
        // can tell the pairs apart.
        QTest::newRow("the cheque number settles what the dates cannot")
            << QStringList{"1 付 500.00 05-09 10203344", "2 付 500.00 05-09 10203345"}
            << QStringList{"10 付 500.00 05-08 10203345", "11 付 500.00 05-08 10203344"}
            << QStringList{"1-11", "2-10"};
        // The line and the bill are 26 days apart, far beyond the window, yet they pair because
        // the numbers agree.
        QTest::newRow("a cheque cashed weeks later by its number")
            << QStringList{"1 付 7,000.00 05-28 10203346"} << QStringList{"10 付 7,000.00 05-02 10203346"}
            << QStringList{"1-10"};
        // A number present on one side only neither blocks nor decides the pair; the items still
        // pair by amount and day.
        QTest::newRow("a number on one side only falls to the window")
            << QStringList{"1 收 300.00 05-06 -"} << QStringList{"10 收 300.00 05-06 HD01"}
            << QStringList{"1-10"};
        QTest::newRow("numbered pairs go first, then the window pass on the rest")
            << QStringList{"1 付 60.00 05-03 C1", "2 付 60.00 05-04"}
            << QStringList{"10 付 60.00 05-04", "11 付 60.00 05-03 C1"} << QStringList{"1-11", "2-10"};
        // Negative amounts take part in matching like positive ones, with the sign kept.
        QTest::newRow("a reversed line matches a negative bill")
            << QStringList{"1 付 -20,000.00 05-12"} << QStringList{"10 付 -20,000.00 05-12"}
            << QStringList{"1-10"};
    }
    void certainPairs() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, bills);
        QFETCH(QStringList, pairs);
        QStringList found;
        for (const MatchPair& p :
             Matching::certainPairs(items(lines), items(bills), Matching::DefaultWindowDays))
            found << QStringLiteral("%1-%2").arg(p.statementId).arg(p.billKey);
        QCOMPARE(found, pairs);
    }

    // The expected scores are fixed here case by case. A differing number scores lower than having
    // no number at all (4 against 6), and a date far off scores the same -2 as a different amount.
    void score_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<int>("score");
        QTest::newRow("all alike") << "1 付 100.00 05-03 C1 东方钢材"
                                   << "2 付 100.00 05-03 C1 东方钢材" << 12;
        QTest::newRow("amount and day") << "1 付 100.00 05-03"
                                        << "2 付 100.00 05-03" << 6;
        // The line's name contains the bill's name; together with the three days between them this
        // case also scores 6.
        QTest::newRow("three days apart, the name within the other") << "1 付 100.00 05-06 - 东方钢材有限公司"
                                                                     << "2 付 100.00 05-03 - 东方钢材" << 6;
        QTest::newRow("a near amount") << "1 付 100.00 05-03"
                                       << "2 付 99.50 05-03" << 5;
        QTest::newRow("numbers differ") << "1 付 100.00 05-03 C1"
                                        << "2 付 100.00 05-03 C2" << 4;
        QTest::newRow("far apart") << "1 付 100.00 05-30"
                                   << "2 付 100.00 05-03" << -2;
        QTest::newRow("another amount") << "1 付 100.00 05-03"
                                        << "2 付 300.00 05-03" << -2;
    }
    void score() {
        QFETCH(QString, line);
        QFETCH(QString, bill);
        QFETCH(int, score);
        // Arguments go line first, bill second.
        QCOMPARE(Matching::score(item(line), item(bill)), score);
    }

    void suggestionsAreRankedAndOfOneDirection() {
        const QList<MatchPair> s =
            Matching::suggestions(items({"1 付 100.00 05-06 - 东方钢材", "2 收 45.00 05-20"}),
                                  items({"10 付 100.00 05-03 - 东方钢材", "11 付 100.00 05-06",
                                         "12 收 100.00 05-06", "13 收 45.10 05-21"}));
        QStringList found;
        for (const MatchPair& p : s)
            found << QStringLiteral("%1-%2:%3").arg(p.statementId).arg(p.billKey).arg(p.score);
        // The inner parentheses keep the braced list from being read as extra macro arguments.
        QCOMPARE(found, (QStringList{"1-10:7", "1-11:6"}));
    }
};

TESVOR_TEST_MAIN(TestMatching)
#include "test_matching.moc"
