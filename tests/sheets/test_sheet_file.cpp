// A spreadsheet file read into cells per worksheet: every worksheet of a workbook in its order and
// by its name, text as one sheet named after its file, and the messages naming the file as the
// caller does. The cells themselves are tested with the bank statements that read them first.
#include "sheets/SheetError.h"
#include "sheets/SheetFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

namespace {
void writeTwoSheets(const QString& path) {
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* notes = workbook_add_worksheet(book, "说明");
    worksheet_write_string(notes, 0, 0, "由账务软件导出", nullptr);
    lxw_worksheet* chart = workbook_add_worksheet(book, "科目");
    worksheet_write_string(chart, 1, 0, "科目代码", nullptr);
    worksheet_write_string(chart, 1, 2, "方向", nullptr);
    worksheet_write_number(chart, 2, 0, 1001, nullptr);
    worksheet_write_string(chart, 2, 2, "借", nullptr);
    QCOMPARE(workbook_close(book), LXW_NO_ERROR);
}
} // namespace

class TestSheetFile : public QObject {
    Q_OBJECT
private slots:
    void everyWorksheetInItsOrder() {
        QTemporaryDir dir;
        const QString path = dir.filePath("科目.xlsx");
        writeTwoSheets(path);
        const QList<Sheet> sheets = SheetFile::read(path, QStringLiteral("科目表文件"));
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets[0].name, QStringLiteral("说明"));
        QCOMPARE(sheets[0].rows, (QList<QStringList>{{"由账务软件导出"}}));
        QCOMPARE(sheets[1].name, QStringLiteral("科目"));
        QCOMPARE(sheets[1].rows, (QList<QStringList>{{}, {"科目代码", "", "方向"}, {"1001", "", "借"}}));
    }

    void textIsOneSheetNamedAfterItsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("科目表.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("代码,名称\r\n1001,库存现金\r\n").toUtf8());
        f.close();
        const QList<Sheet> sheets = SheetFile::read(path, QStringLiteral("科目表文件"));
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets[0].name, QStringLiteral("科目表"));
        QCOMPARE(sheets[0].rows, (QList<QStringList>{{"代码", "名称"}, {"1001", "库存现金"}}));
    }

    void messagesNameTheFileAsTheCallerDoes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("message");  // %1 the path
        QTest::newRow("missing") << "a.xls" << QByteArray()
                                 << "无法读取科目表文件 %1：No such file or directory";
        QTest::newRow("another kind")
            << "a.doc" << QByteArray("x") << "科目表文件应为 .xls、.xlsx 或 .csv 文件：%1";
        QTest::newRow("damaged workbook")
            << "a.xlsx" << QByteArray("PK\x03\x04garbage", 11) << "科目表文件 %1 无法打开：";
    }
    void messagesNameTheFileAsTheCallerDoes() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        try {
            SheetFile::read(path, QStringLiteral("科目表文件"));
            QFAIL("read");
        } catch (const SheetError& e) {
            QVERIFY2(e.message().startsWith(message.arg(path)), qPrintable(e.message()));
        }
    }
};

TESVOR_TEST_MAIN(TestSheetFile)
#include "test_sheet_file.moc"
