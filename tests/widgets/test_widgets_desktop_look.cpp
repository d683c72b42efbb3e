// What every window gets at start: a CJK application font chosen by name at 10 pt, falling back
// to the desktop's font when none is installed, and Qt's own texts in Chinese.
#include "support/TestMain.h"
#include "widgets/ApplicationFont.h"
#include "widgets/ChineseLanguage.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
bool hasChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    return false;
}
} // namespace

class DesktopLookTest : public QObject {
    Q_OBJECT
private slots:
    void fontChoice_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("family");
        QTest::newRow("the first preferred wins")
            << QStringList{"DejaVu Sans", "WenQuanYi Micro Hei", "Noto Sans CJK SC"} << "Noto Sans CJK SC";
        QTest::newRow("names differ in case")
            << QStringList{"DejaVu Sans", "wenquanyi micro hei"} << "wenquanyi micro hei";
        QTest::newRow("a Windows desktop")
            << QStringList{"Arial", "SimSun", "Microsoft YaHei"} << "Microsoft YaHei";
        QTest::newRow("no CJK font: the desktop's")
            << QStringList{"DejaVu Sans", "Liberation Serif"} << "Desktop Sans";
        QTest::newRow("nothing listed: the desktop's") << QStringList{} << "Desktop Sans";
    }
    void fontChoice() {
        QFETCH(QStringList, installed);
        QFETCH(QString, family);
        QFont desktop(QStringLiteral("Desktop Sans"));
        desktop.setPointSize(8);
        const QFont chosen = ApplicationFont::choose(installed, desktop);
        QCOMPARE(chosen.family(), family);
        QCOMPARE(chosen.pointSize(), 10);
    }

    // On this machine (the install script puts a CJK font on it) the font really resolves to the
    // family chosen, so Chinese text is not drawn by some fallback.
    void applicationFontIsInstalledCjk() {
        ApplicationFont::apply(*qApp);
        const QFont font = QApplication::font();
        QVERIFY2(ApplicationFont::preferredFamilies().contains(font.family(), Qt::CaseInsensitive),
                 qPrintable(font.family()));
        QCOMPARE(QFontInfo(font).family(), font.family());
        QCOMPARE(font.pointSize(), 10);
        QLabel label(QStringLiteral("收款单据"));
        QCOMPARE(QFontInfo(label.font()).family(), font.family());
    }

    void qtOwnTextsAreChinese() {
        QVERIFY(ChineseLanguage::apply(*qApp));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tesvor"),
                        QStringLiteral("系统提示：真的要删除吗？"), QMessageBox::Yes | QMessageBox::No);
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No}) {
            const QString text = box.button(b)->text();
            QVERIFY2(hasChinese(text), qPrintable(text));
        }
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY2(hasChinese(lookIn->text()), qPrintable(lookIn->text()));
        QCOMPARE(QLocale().language(), QLocale::Chinese);
    }
};

TESVOR_TEST_MAIN(DesktopLookTest)
#include "test_widgets_desktop_look.moc"
