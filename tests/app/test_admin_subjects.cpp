// The chart of subjects from the command line: listed, imported from the accountant's file with
// the refused rows named, and the arguments it refuses.
#include "support/AdminRun.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

class TestAdminSubjects : public QObject {
    Q_OBJECT
private slots:
    void importsThenLists() {
        TempDatabase t;
        QTemporaryDir dir;
        const QString path = dir.filePath("科目.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("科目代码,科目名称,余额方向\n1002,银行存款,借\n1002.01,银行存款-工行,借\n"
                               ",无代码,借\n")
                    .toUtf8());
        f.close();
        AdminRun run = admin("subjects", {"--import", path}, t.path());
        QCOMPARE(run.exitCode, 0);
        // The sheet is named 科目, and the file has no 末级 column. So leafness comes from the codes:
        // 1002 has the child 1002.01 and is not a leaf.
        QCOMPARE(run.out,
                 QStringLiteral("工作表“科目”第 1 行为表头：新增 2 个科目，修改 0 个，不变 0 个，拒收 1 行\n"
                                "文件没有“末级”一列：没有下级科目的科目算作末级。\n"
                                "第 4 行：科目代码为空\n"));
        run = admin("subjects", {}, t.path());
        QCOMPARE(run.exitCode, 0);
        // Listing with no arguments prints a tab-separated header and then one line per subject in
        // code order.
        QCOMPARE(run.out, QStringLiteral("科目代码\t科目名称\t方向\t末级\n1002\t银行存款\t借\t否\n"
                                         "1002.01\t银行存款-工行\t借\t是\n"));
        // One audit row is written for each of the two added subjects. The refused row leaves
        // none.
        QCOMPARE(t.scalar("SELECT count(*) FROM Taudit WHERE Ftable = 'Tsubject'").toInt(), 2);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("unknown option") << QStringList{"--from", "x"} << 2 << "不认识的参数“--from”\n";
        // --import and --to together are a usage error (code 2). An unreadable file gives code 1.
        QTest::newRow("both") << QStringList{"--import", "a.csv", "--to", "b.txt"} << 2
                              << "--import 和 --to 不能同时使用\n";
        QTest::newRow("no file") << QStringList{"--import", "/nonexistent/a.csv"} << 1
                                 << "无法读取科目表文件 /nonexistent/a.csv：No such file or directory\n";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        TempDatabase t;
        const AdminRun run = admin("subjects", args, t.path());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, err);
        // No refusal may add subjects, so Tsubject stays empty.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tsubject").toInt(), 0);
    }
};

TESVOR_TEST_MAIN(TestAdminSubjects)
#include "test_admin_subjects.moc"
