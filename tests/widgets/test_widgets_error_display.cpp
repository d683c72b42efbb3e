// The general error display: an error that reaches the event loop is shown, and the program goes on.
#include "data/DbError.h"
#include "support/FakePrompt.h"
#include "widgets/GuardedApplication.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestErrorDisplay : public QObject {
    Q_OBJECT
public:
    explicit TestErrorDisplay(FakePrompt& prompt)
        : m_prompt(prompt) {}

private slots:
    void databaseRefusalIsShownAndTheProgramGoesOn() {
        m_prompt.errors.clear();
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked,
                         [] { throw DbError("CHECK constraint failed: Taccount"); });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(m_prompt.errors, QStringList{QStringLiteral("CHECK constraint failed: Taccount")});
        // The loop still runs: a later event is delivered.
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
    }

    void anyErrorIsShown() {
        m_prompt.errors.clear();
        QTimer::singleShot(0, [] { throw std::runtime_error("磁盘已满"); });
        QTRY_COMPARE(m_prompt.errors, QStringList{QStringLiteral("磁盘已满")});
    }

private:
    FakePrompt& m_prompt;
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    FakePrompt prompt;
    app.setPrompt(&prompt);
    TestErrorDisplay test(prompt);
    return QTest::qExec(&test, argc, argv);
}

#include "test_widgets_error_display.moc"
