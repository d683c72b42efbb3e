// The report commands of tesvor-admin: their arguments, usage and exit codes.
#include "app/ReportAdminCommands.h"
#include "app/ReportArguments.h"
#include "support/TestMain.h"

#include <QFile>

Q_DECLARE_METATYPE(ReportCommandKind)

class TestReportArguments : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void accepted_data() {
        QTest::addColumn<ReportCommandKind>("command");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("testPrint");
        QTest::addColumn<bool>("bankForms");
        QTest::newRow("render") << ReportCommandKind::Render << QStringList{"a.apt", "--pdf", "a.pdf"} << ""
                                << "a.pdf" << QDate(2026, 1, 2) << false << false;
        QTest::newRow("render, every option")
            << ReportCommandKind::Render << QStringList{"--today", "2025-12-31", "a.apt", "--data",
                                                        "r.txt",   "--pdf",      "a.pdf", "--test-print"}
            << "r.txt"
            << "a.pdf" << QDate(2025, 12, 31) << true << false;
        QTest::newRow("preview of a bank form")
            << ReportCommandKind::Preview << QStringList{"a.apt", "--bill", "--data", "r.txt"} << "r.txt"
            << "" << QDate(2026, 1, 2) << false << true;
        QTest::newRow("design") << ReportCommandKind::Design << QStringList{"a.apt"} << ""
                                << "" << QDate(2026, 1, 2) << false << false;
    }
    void accepted() {
        QFETCH(ReportCommandKind, command);
        QFETCH(QStringList, args);
        QFETCH(QString, rows);
        QFETCH(QString, pdf);
        QFETCH(QDate, today);
        QFETCH(bool, testPrint);
        QFETCH(bool, bankForms);
        ReportArguments parsed;
        QCOMPARE(parseReportArguments(args, command, QDate(2026, 1, 2), parsed), QString());
        QCOMPARE(parsed.report.templatePath, QString("a.apt"));
        QCOMPARE(parsed.report.rowsPath, rows);
        QCOMPARE(parsed.pdfPath, pdf);
        QCOMPARE(parsed.report.today, today);
        QCOMPARE(parsed.testPrint, testPrint);
        QCOMPARE(parsed.bankForms, bankForms);
    }

    void refused_data() {
        QTest::addColumn<ReportCommandKind>("command");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("no template") << ReportCommandKind::Render << QStringList{"--pdf", "x.pdf"}
                                     << "缺少模板文件";
        QTest::newRow("no pdf") << ReportCommandKind::Render << QStringList{"a.apt"} << "缺少 --pdf 输出文件";
        QTest::newRow("pdf without a name")
            << ReportCommandKind::Render << QStringList{"a.apt", "--pdf"} << "缺少 --pdf 输出文件";
        QTest::newRow("unknown option")
            << ReportCommandKind::Render << QStringList{"a.apt", "--pdf", "x.pdf", "--colour"}
            << "不认识的参数“--colour”";
        QTest::newRow("two templates")
            << ReportCommandKind::Design << QStringList{"a.apt", "b.apt"} << "不认识的参数“b.apt”";
        QTest::newRow("bad date") << ReportCommandKind::Render
                                  << QStringList{"a.apt", "--pdf", "x.pdf", "--today", "12/12/2026"}
                                  << "--today 应为 YYYY-MM-DD 格式的日期";
        QTest::newRow("bill form when rendering")
            << ReportCommandKind::Render << QStringList{"a.apt", "--pdf", "x.pdf", "--bill"}
            << "不认识的参数“--bill”";
        QTest::newRow("pdf when previewing")
            << ReportCommandKind::Preview << QStringList{"a.apt", "--pdf", "x.pdf"} << "不认识的参数“--pdf”";
    }
    void refused() {
        QFETCH(ReportCommandKind, command);
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        ReportArguments parsed;
        QCOMPARE(parseReportArguments(args, command, QDate(2026, 1, 2), parsed), error);
    }

    // A wrong argument ends with 2 and the usage; a report fault with 1 and its message.
    void renderExitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("written") << QStringList{"list.apt", "--pdf", "x.pdf"} << 0 << "x.pdf：1 页";
        QTest::newRow("a file name that looks like a placeholder")
            << QStringList{"list.apt", "--pdf", "x%2y.pdf"} << 0 << "x%2y.pdf：1 页";
        QTest::newRow("wrong argument") << QStringList{"list.apt"} << 2 << "用法：render 模板.apt";
        QTest::newRow("missing template")
            << QStringList{"nowhere.apt", "--pdf", "x.pdf"} << 1 << "无法打开报表模板文件";
    }
    void renderExitCodes() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QFile list(m_dir.filePath("list.apt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("tesvor-report 1\npage paper=A5 margins=10,10,10,10\nband kind=title height=10\n"
                   "  text x=0 y=0 w=50 h=10 text=\"收款明细\"\n");
        list.close();
        for (QString& a : args)
            if (a.endsWith(".apt") || a.endsWith(".pdf"))
                a = m_dir.filePath(a);
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        QCOMPARE(renderCommand(args, QString(), out, err), exitCode);
        out.flush();
        err.flush();
        const QString shown = exitCode == 0 ? outText : errText;
        QVERIFY2(shown.contains(said), qPrintable(shown));
    }
};

TESVOR_TEST_MAIN(TestReportArguments)
#include "test_report_arguments.moc"
