// What every window gets at start: a CJK application font chosen by name at 10 pt, falling back
// to the desktop's font when none is installed, and Qt's own texts in Chinese.
#include "support/TestMain.h"
#include "widgets/ApplicationFont.h"
#include "widgets/ChineseFileListing.h"
#include "widgets/ChineseLanguage.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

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

    // The file list of a file dialog reads Chinese like the rest of it: a folder's type and the
    // modification times in the Chinese format, whatever the desktop's language and format.
    void fileDialogsListInChinese() {
        ChineseFileListing::installForFileDialogs(*qApp);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("备份")));
        QFile file(dir.filePath(QStringLiteral("2024-5-1tolm_cvdb.mdb")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QDateTime modified(QDate(2024, 5, 1), QTime(9, 30));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("All Access Files(*.mdb)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(list);
        const auto cellOf = [list](const QString& name, int column) {
            const QAbstractItemModel* model = list->model();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row)
                if (model->index(row, 0, root).data().toString() == name)
                    return model->index(row, column, root).data().toString();
            return QString();
        };
        QTRY_COMPARE(cellOf(QStringLiteral("备份"), 2), QStringLiteral("文件夹"));
        QCOMPARE(cellOf(QStringLiteral("2024-5-1tolm_cvdb.mdb"), 3),
                 QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
        const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QCOMPARE(types->currentText(), QStringLiteral("All Access Files(*.mdb)"));
    }
};

TESVOR_TEST_MAIN(DesktopLookTest)
#include "test_widgets_desktop_look.moc"
