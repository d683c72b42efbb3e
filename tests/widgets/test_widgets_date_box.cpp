// The date box that may be empty: how a person empties it and starts it again, and that an empty
// box says so rather than giving a date.
#include "support/TestMain.h"
#include "widgets/DateBox.h"

#include <QCalendarWidget>
#include <QLineEdit>

class TestDateBox : public QObject {
    Q_OBJECT
private slots:
    void showsAndGivesItsDate() {
        DateBox box;
        QVERIFY(box.isEmpty());
        QVERIFY(box.value().isNull());
        box.setValue(QDate(2024, 5, 1));
        QCOMPARE(box.value(), QDate(2024, 5, 1));
        QCOMPARE(box.text(), QStringLiteral("2024-05-01"));
        box.setValue({});
        QVERIFY(box.value().isNull());
        QVERIFY(box.text().trimmed().isEmpty());
    }

    // Erasing empties the box only when the whole date is meant; a section alone is edited.
    void erasingEmptiesTheWholeDate_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("selectAllFirst");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("Delete over the whole date") << int(Qt::Key_Delete) << 0 << true << true;
        QTest::newRow("Backspace over the whole date") << int(Qt::Key_Backspace) << 0 << true << true;
        QTest::newRow("Ctrl+Delete anywhere")
            << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false << true;
        QTest::newRow("Backspace in one section") << int(Qt::Key_Backspace) << 0 << false << false;
    }
    void erasingEmptiesTheWholeDate() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, selectAllFirst);
        QFETCH(bool, emptied);
        DateBox box;
        box.setValue(QDate(2024, 5, 31));
        box.show();
        box.setFocus();
        if (selectAllFirst)
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        else
            box.setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box.isEmpty(), emptied);
        if (emptied)
            QVERIFY(box.value().isNull());
    }

    // Typing into an empty box starts from the last date it held, the year first; so does typing
    // over the whole date.
    void typingFillsTheYearFirst_data() {
        QTest::addColumn<bool>("emptyFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("result");
        QTest::newRow("the year into an empty box") << true << "2023" << QDate(2023, 5, 31);
        QTest::newRow("a whole date into an empty box") << true << "20230415" << QDate(2023, 4, 15);
        QTest::newRow("a whole date over the whole date") << false << "20230415" << QDate(2023, 4, 15);
    }
    void typingFillsTheYearFirst() {
        QFETCH(bool, emptyFirst);
        QFETCH(QString, typed);
        QFETCH(QDate, result);
        DateBox box;
        box.setValue(QDate(2024, 5, 31));
        if (emptyFirst)
            box.setValue({});
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.value(), result);
    }

    void arrowsStartAnEmptyBoxAtItsLastDate() {
        DateBox box;
        box.setValue(QDate(2024, 2, 29));
        box.setValue({});
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.value(), QDate(2024, 2, 29));
        QTest::keyClick(&box, Qt::Key_Up); // from there the arrows step as usual
        QVERIFY(box.value() > QDate(2024, 2, 29));
    }

    // The calendar of an empty box opens on the month to resume from and picks nothing by itself.
    void calendarOfAnEmptyBoxOpensOnItsLastMonth() {
        DateBox box;
        box.setValue(QDate(2023, 11, 15));
        box.setValue({});
        box.show();
        QCalendarWidget* calendar = box.calendarWidget();
        calendar->window()->show();
        QCOMPARE(calendar->yearShown(), 2023);
        QCOMPARE(calendar->monthShown(), 11);
        QVERIFY(box.isEmpty());
        calendar->window()->hide();
    }
};

TESVOR_TEST_MAIN(TestDateBox)
#include "test_widgets_date_box.moc"
