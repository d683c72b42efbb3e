// The help menu's user's guide: F1 opens it in a window of its own at its first heading, the
// headings list jumps to a section, a missing guide is named in a message, and the guide the build
// puts beside the program shows every picture it names.
#include "core/UserGuide.h"
#include "core/ui/GuideWindow.h"
#include "core/ui/Jmain.h"
#include "data/Jdm.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {
// The main window over a program folder, shown and active so that its keys work.
struct ShownMain {
    TJdm jdm;
    FakePrompt prompt;
    FakePlatform platform;
    TJmain_frm main{jdm, prompt, platform};

    explicit ShownMain(const QString& folder)
        : platform(folder) {
        jdm.context().signedIn = true; // no sign-in dialog when the window becomes active
        main.show();
        main.activateWindow();
    }
    bool pressF1() {
        if (!QTest::qWaitForWindowActive(&main))
            return false;
        QTest::keyClick(&main, Qt::Key_F1);
        return true;
    }
    QList<GuideWindow*> guides() const { return main.findChildren<GuideWindow*>(); }
};

void writeGuide(const QTemporaryDir& folder, const QByteArray& text) {
    QDir(folder.path()).mkpath(QStringLiteral("docs"));
    QFile file(UserGuide::file(folder.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QTextBrowser* textOf(GuideWindow* guide) {
    return guide->findChild<QTextBrowser*>(QStringLiteral("guide"));
}

// The pictures a guide's document shows, by the names it gives them.
QStringList pictures(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
    return names;
}
} // namespace

class TestUserGuide : public QObject {
    Q_OBJECT
private slots:
    void f1OpensTheGuideAtItsFirstHeading() {
        QTemporaryDir folder;
        writeGuide(folder,
                   "# Tesvor 用户手册\n\n给出纳的说明。\n\n## 登录\n\n输入密码。\n\n### 细节\n\n不列出。\n");
        ShownMain program(folder.path());
        QVERIFY(program.pressF1());
        QCOMPARE(program.guides().size(), 1);
        GuideWindow* guide = program.guides().first();
        QVERIFY(guide->isVisible());
        QCOMPARE(guide->windowTitle(), QStringLiteral("用户手册"));
        const QTextBlock first = textOf(guide)->document()->begin();
        QCOMPARE(first.text(), QStringLiteral("Tesvor 用户手册"));
        QCOMPARE(first.blockFormat().headingLevel(), 1);
        QVERIFY(program.prompt.said.isEmpty());

        // The headings of the first two levels, indented by level.
        auto* headings = guide->findChild<QListWidget*>(QStringLiteral("headings"));
        QStringList listed;
        for (int i = 0; i < headings->count(); ++i)
            listed << headings->item(i)->text();
        QCOMPARE(listed, (QStringList{QStringLiteral("Tesvor 用户手册"), QStringLiteral("  登录")}));

        // A second F1 brings the same window forward instead of opening another.
        program.main.activateWindow();
        QVERIFY(program.pressF1());
        QCOMPARE(program.guides().size(), 1);
    }

    void aHeadingTakesTheTextThere() {
        QTemporaryDir folder;
        QByteArray text = "# 手册\n\n";
        for (int i = 0; i < 200; ++i) // enough text that the last section starts far below
            text += "一段说明。\n\n";
        text += "## 最后一节\n\n结尾。\n";
        writeGuide(folder, text);
        GuideWindow guide;
        QVERIFY(guide.load(UserGuide::file(folder.path())).isEmpty());
        guide.show();
        auto* headings = guide.findChild<QListWidget*>(QStringLiteral("headings"));
        QCOMPARE(headings->count(), 2);
        QTextBrowser* browser = textOf(&guide);
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
        emit headings->itemActivated(headings->item(1));
        QCOMPARE(browser->textCursor().block().text(), QStringLiteral("最后一节"));
        QVERIFY(browser->verticalScrollBar()->value() > 0);
    }

    void aMissingGuideIsNamedAndNothingOpens() {
        QTemporaryDir folder; // no docs/ at all
        ShownMain program(folder.path());
        QVERIFY(program.pressF1());
        QVERIFY(program.guides().isEmpty());
        QCOMPARE(program.prompt.said.size(), 1);
        QVERIFY2(program.prompt.said.first().startsWith(QStringLiteral("系统提示：无法打开用户手册 ")),
                 qPrintable(program.prompt.said.first()));
        QVERIFY(
            program.prompt.said.first().contains(QDir::toNativeSeparators(UserGuide::file(folder.path()))));
        QVERIFY(program.prompt.said.first().endsWith(QStringLiteral("（找不到文件）！")));
    }

    // The guide the build copies beside the program, with the pictures it copies: every picture the
    // guide names is there, and every picture kept for it is shown somewhere.
    void theDeliveredGuideShowsItsPictures() {
        const QString file = UserGuide::file(QStringLiteral(TESVOR_PROGRAM_FOLDER));
        GuideWindow guide;
        QCOMPARE(guide.load(file), QString());
        QTextDocument* document = textOf(&guide)->document();
        QCOMPARE(document->begin().blockFormat().headingLevel(), 1);
        const QDir docs = QFileInfo(file).dir();
        QSet<QString> shown;
        for (const QString& name : pictures(*document)) {
            QVERIFY2(QFileInfo(docs.filePath(name)).isFile(), qPrintable(name));
            shown << QDir::cleanPath(name);
        }
        QDirIterator kept(QStringLiteral(TESVOR_SOURCE_DIR "/docs/images"), {QStringLiteral("*.png")});
        while (kept.hasNext()) {
            const QString name = QStringLiteral("images/") + QFileInfo(kept.next()).fileName();
            QVERIFY2(shown.contains(name), qPrintable(name + QStringLiteral(" is not shown in the guide")));
        }
    }
};

TESVOR_TEST_MAIN(TestUserGuide)
#include "test_user_guide.moc"
