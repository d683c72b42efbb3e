// The save dialog's rule that the chosen file type decides the extension of the name it returns,
// as a rule and in the program's own dialog.
#include "support/ModalDriver.h"
#include "support/TestMain.h"
#include "widgets/DialogPrompt.h"
#include "widgets/SaveDialogExtension.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

class TestSaveDialogExtension : public QObject {
    Q_OBJECT
private slots:
    void takesTheChosenFiltersExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("result");
        const QString xls = QStringLiteral("All Execl Files(*.xls) |*.xls (*.xls)");
        const QString xlsx = QStringLiteral("Excel 2007 Files (*.xlsx)");
        QTest::newRow("other extension replaced") << "/d/月报.txt" << xls << "/d/月报.xls";
        QTest::newRow("no extension") << "/d/月报" << xls << "/d/月报.xls";
        QTest::newRow("matching, any case") << "/d/月报.XLS" << xls << "/d/月报.XLS";
        QTest::newRow(".xls under the .xlsx filter") << "/d/月报.xls" << xlsx << "/d/月报.xlsx";
        QTest::newRow(".xlsx under the .xls filter") << "/d/月报.xlsx" << xls << "/d/月报.xls";
        QTest::newRow("only the last extension") << "/d/2024.05.txt" << xls << "/d/2024.05.xls";
        QTest::newRow("dot in a folder name") << "/d/a.b/月报" << xls << "/d/a.b/月报.xls";
        QTest::newRow("hidden file keeps its name") << "/d/.月报" << xls << "/d/.月报.xls";
        QTest::newRow("one of several patterns") << "/d/a.htm"
                                                 << "网页 (*.html *.htm)"
                                                 << "/d/a.htm";
        QTest::newRow("first of several patterns") << "/d/a.txt"
                                                   << "网页 (*.html *.htm)"
                                                   << "/d/a.html";
        QTest::newRow("any file") << "/d/a.txt"
                                  << "所有文件 (*)"
                                  << "/d/a.txt";
        QTest::newRow("wildcard extension") << "/d/a.txt"
                                            << "表格 (*.xl?)"
                                            << "/d/a.txt";
        QTest::newRow("no name") << "" << xls << "";
    }
    void takesTheChosenFiltersExtension() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, result);
        QCOMPARE(withNameFilterExtension(name, filter), result);
    }

    void theDialogReturnsTheChosenTypesExtension() {
        QTemporaryDir dir;
        ModalDriver::whenShown([&dir](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters().size(), 2);
            dialog->selectNameFilter(dialog->nameFilters().at(1));
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dir.filePath("月报.txt"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        DialogPrompt prompt;
        const QString name = prompt.saveFileName(
            QStringLiteral("All Execl Files(*.xls) |*.xls (*.xls);;Excel 2007 Files (*.xlsx)"), QString());
        QCOMPARE(name, dir.filePath("月报.xlsx"));
    }
};

TESVOR_TEST_MAIN(TestSaveDialogExtension)
#include "test_widgets_save_dialog_extension.moc"
