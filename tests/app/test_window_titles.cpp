// The captions as the window system shows them, with the application prepared as the program
// prepares it: the entry dialog is "付款单", sign-in "登录", the main window "Tesvor" (with the
// maximized child window's caption in brackets), never with the program's name appended.
#include "app/ProgramWindow.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/ModalDriver.h"
#include "support/TempDatabase.h"
#include "widgets/GuardedApplication.h"
#include "widgets/NavigationBar.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {
QString shownTitle(QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->title() : QStringLiteral("(not shown)");
}
} // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT
private slots:
    // Qt appends a display name set for the application to every title the window system shows
    // ("付款单 — Tesvor"); the program leaves it unset, so it follows the application's name.
    void noDisplayNameIsAppended() {
        const QString name = QCoreApplication::applicationName();
        QCOMPARE(name, QStringLiteral("Tesvor"));
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        const QString displayName = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(displayName, QStringLiteral("probe"));
    }

    void captionsAreThePartsOwn() {
        TempDatabase file;
        file.exec(
            QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '库存现金', '现金')"));
        FakePrompt prompt;
        FakePlatform platform(file.folder());
        ProgramWindow program(prompt, platform);
        TJmain_frm& main = program.main();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(shownTitle(&main), QStringLiteral("Tesvor"));

        QString signInTitle;
        ModalDriver::whenShown([&signInTitle](QWidget* d) {
            signInTitle = shownTitle(d);
            d->findChild<QPushButton*>(QStringLiteral("logbtn"))->click();
        });
        main.ensureSignedIn();
        QCOMPARE(signInTitle, QStringLiteral("登录"));
        QCOMPARE(main.statusText(4), QStringLiteral("未启用")); // a fresh book is not started yet

        main.navigation()->item(QStringLiteral("paybillitem"))->click();
        QMdiSubWindow* child = main.mdiArea()->activeSubWindow();
        QVERIFY(child && child->isMaximized());
        QCOMPARE(shownTitle(&main), QStringLiteral("Tesvor - [付款单]"));

        ModalDriver::whenShown([](QWidget* pick) {
            pick->findChild<QLineEdit*>(QStringLiteral("anumb"))->setText(QStringLiteral("1001"));
            pick->findChild<QPushButton*>(QStringLiteral("conbtn"))->click();
        });
        child->findChild<QToolButton*>(QStringLiteral("quebtn"))->click();
        QString entryTitle;
        ModalDriver::whenShown([&entryTitle](QWidget* d) {
            entryTitle = shownTitle(d);
            d->findChild<QPushButton*>(QStringLiteral("cxButton4"))->click();
        });
        child->findChild<QToolButton*>(QStringLiteral("addbtn"))->click();
        QCOMPARE(entryTitle, QStringLiteral("付款单"));
    }
};

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTemporaryDir settingsDir; // per-user settings never touch the real profile
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    FakePrompt prompt;
    prepareApplication(app, prompt);
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_titles.moc"
