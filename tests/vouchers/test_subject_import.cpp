// Importing the chart of subjects from the accountant's spreadsheet: the header found under title
// rows in .csv (GB18030 and UTF-8), .xls and .xlsx, codes stored as numbers, full names kept, 末级
// derived from the codes when the file has no such column, rows refused with their reasons, a
// kept code revised, and nothing written when the file is bad; each change in the audit trail.
#include "../reconcile/HandWorkbooks.h"
#include "../reconcile/StatementFiles.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "vouchers/SubjectImport.h"

#include <QTemporaryDir>

namespace {
// A ledger program's export: a title row, the company and period, a blank row, then the header.
QList<QVariantList> exported(const QList<QVariantList>& rows,
                             const QVariantList& header = {"科目代码", "科目名称", "余额方向", "是否末级"}) {
    QList<QVariantList> all{{"会计科目表"}, {"单位：华兴商贸有限公司", "", "2024年度"}, {}, header};
    all << rows;
    return all;
}

QString csvCell(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 1); // as "1001.0"
    const QString text = v.toString();
    return text.contains(u',') ? u'"' + text + u'"' : text;
}

// Writes the rows as the format asks ("xls", "xlsx", "csv gb18030", "csv utf-8") into `dir`.
QString write(const QTemporaryDir& dir, const QString& format, const QList<QVariantList>& rows) {
    const QString path = dir.filePath(QStringLiteral("科目.") + format.section(u' ', 0, 0));
    if (format == u"xls") {
        HandWorkbooks::writeXls(path, rows);
    } else if (format == u"xlsx") {
        HandWorkbooks::writeXlsx(path, rows);
    } else {
        QStringList lines;
        for (const QVariantList& row : rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << csvCell(v);
            lines << cells.join(u',');
        }
        StatementFiles::write(path, lines, format.section(u' ', 1));
    }
    return path;
}

QStringList chart(const TempDatabase& t) {
    return t
        .scalar("SELECT group_concat(Fcode || ' ' || Fname || ' ' || Fdirection || ' ' || Fleaf, ';') "
                "FROM (SELECT * FROM Tsubject ORDER BY Fcode) AS listed")
        .toString()
        .split(u';', Qt::SkipEmptyParts);
}

QStringList trail(const TempDatabase& t) {
    return t
        .scalar("SELECT group_concat(Faction || ' ' || Fchanges, '|') FROM "
                "(SELECT * FROM Taudit WHERE Ftable = 'Tsubject' ORDER BY Fid) AS listed")
        .toString()
        .split(u'|', Qt::SkipEmptyParts);
}

SubjectImportPlan planOf(const TempDatabase& t, const QString& path) {
    auto db = t.open();
    return SubjectImport::plan(*db, path);
}

void applyTo(const TempDatabase& t, const SubjectImportPlan& plan) {
    auto db = t.open();
    SubjectImport::apply(*db, plan);
}
} // namespace

class TestSubjectImport : public QObject {
    Q_OBJECT
private slots:
    void readsEveryKindOfFile_data() {
        QTest::addColumn<QString>("format");
        for (const char* format : {"csv gb18030", "csv utf-8", "csv utf-8 bom", "xls", "xlsx"})
            QTest::newRow(format) << QString::fromLatin1(format);
    }
    void readsEveryKindOfFile() {
        QFETCH(QString, format);
        TempDatabase t;
        QTemporaryDir dir;
        const QString path = write(dir, format,
                                   exported({{1001.0, "库存现金", "借", "是"},
                                             {1002.0, "银行存款", "借", "否"},
                                             {"1002.01", "银行存款-工商银行", "借方", "是"},
                                             {"1002.02", "银行存款_建设银行", "借", "1"},
                                             {"2202", "应付账款", "贷", "Y"},
                                             {},
                                             {"6602", " 管理费用 ", "借", "是"}}));
        const SubjectImportPlan plan = planOf(t, path);
        QCOMPARE(plan.headerRow, 4);
        QCOMPARE(plan.count(SubjectChange::Add), 6);
        QCOMPARE(plan.summary(),
                 QStringList{
                     QStringLiteral("工作表“%1”第 4 行为表头：新增 6 个科目，修改 0 个，不变 0 个，拒收 0 行")
                         .arg(plan.sheet)});
        QCOMPARE(t.scalar("SELECT count(*) FROM Tsubject").toInt(), 0); // nothing before the go-ahead
        applyTo(t, plan);
        QCOMPARE(chart(t),
                 (QStringList{"1001 库存现金 借 1", "1002 银行存款 借 0", "1002.01 银行存款-工商银行 借 1",
                              "1002.02 银行存款_建设银行 借 1", "2202 应付账款 贷 1", "6602 管理费用 借 1"}));
        QCOMPARE(trail(t).size(), 6);
        QCOMPARE(trail(t).first(),
                 QStringLiteral("新增 科目代码：1001；科目名称：库存现金；方向：借；末级：是"));
    }

    // A file without 末级: a code is a leaf unless another code of the file continues it.
    void leavesComeFromTheCodes() {
        TempDatabase t;
        QTemporaryDir dir;
        const QString path = write(dir, "xlsx",
                                   exported({{"1002", "银行存款", "借"},
                                             {"1002.01", "工商银行", "借"},
                                             {"1122", "应收账款", "借"},
                                             {"112201", "应收账款-华兴", "借"},
                                             {"11220101", "应收账款-华兴-一部", "借"},
                                             {"1123", "预付账款", "借"},
                                             {"2202", "应付账款", "贷"},
                                             {"2202-01", "应付账款-远达", "贷"}},
                                            {"代码", "名称", "方向"}));
        const SubjectImportPlan plan = planOf(t, path);
        QVERIFY(plan.leavesDerived);
        QCOMPARE(plan.summary().at(1), QStringLiteral("文件没有“末级”一列：没有下级科目的科目算作末级。"));
        applyTo(t, plan);
        QCOMPARE(chart(t),
                 (QStringList{"1002 银行存款 借 0", "1002.01 工商银行 借 1", "1122 应收账款 借 0",
                              "112201 应收账款-华兴 借 0", "11220101 应收账款-华兴-一部 借 1",
                              "1123 预付账款 借 1", "2202 应付账款 贷 0", "2202-01 应付账款-远达 贷 1"}));
    }

    void childCodes_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("child");
        QTest::newRow("dotted") << "1002"
                                << "1002.01" << true;
        QTest::newRow("4-2-2 digits") << "1002"
                                      << "100201" << true;
        QTest::newRow("dashed") << "2202"
                                << "2202-01" << true;
        QTest::newRow("underscored") << "2202"
                                     << "2202_01" << true;
        QTest::newRow("another first level") << "1002"
                                             << "1003" << false;
        QTest::newRow("itself") << "1002"
                                << "1002" << false;
        QTest::newRow("a letter after it") << "1002"
                                           << "1002A" << false;
        QTest::newRow("shorter") << "100201"
                                 << "1002" << false;
    }
    void childCodes() {
        QFETCH(QString, parent);
        QFETCH(QString, code);
        QFETCH(bool, child);
        QCOMPARE(SubjectSheet::isParentOf(parent, code), child);
    }

    // Refused rows are named with their reason and left out; the others go in.
    void badRowsAreRefused() {
        TempDatabase t;
        QTemporaryDir dir;
        const QString path = write(dir, "csv gb18030",
                                   exported({{"", "无代码", "借", "是"},
                                             {"1001", "库存现金", "借", "是"},
                                             {"1122", "应收账款", "借", "是"},
                                             {"1122", "应收账款-重复", "借", "是"},
                                             {"2202", "", "贷", "是"},
                                             {"2241", "其他应付款", "平", "是"},
                                             {"2221", "应交税费", "", "是"},
                                             {"6602", "管理费用", "借", "也许"},
                                             {"合计", "", "", ""}}));
        const SubjectImportPlan plan = planOf(t, path);
        QCOMPARE(
            plan.summary(),
            (QStringList{
                QStringLiteral("工作表“科目”第 4 行为表头：新增 1 个科目，修改 0 个，不变 0 个，拒收 8 行"),
                "第 5 行：科目代码为空", "第 7 行：科目代码与第 8 行重复", "第 8 行：科目代码与第 7 行重复",
                "第 9 行：科目名称为空", "第 10 行：余额方向“平”不对，应为借或贷",
                "第 11 行：余额方向为空，应为借或贷", "第 12 行：末级“也许”不对，应为是或否",
                "第 13 行：科目名称为空"}));
        applyTo(t, plan);
        QCOMPARE(chart(t), QStringList{"1001 库存现金 借 1"});
    }

    // A code the book keeps is revised; one that is the same is left, as are the book's subjects
    // the file does not name.
    void keptCodesAreRevised() {
        TempDatabase t;
        t.exec("INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES ('1001', '现金', '借', 1), "
               "('2202', '应付账款', '贷', 1), ('6602', '管理费用', '借', 1)");
        QTemporaryDir dir;
        const QString path =
            write(dir, "xls", exported({{1001.0, "库存现金", "借", "是"}, {"2202", "应付账款", "贷", "是"}}));
        const SubjectImportPlan plan = planOf(t, path);
        QCOMPARE(plan.count(SubjectChange::Revise), 1);
        QCOMPARE(plan.count(SubjectChange::Same), 1);
        applyTo(t, plan);
        QCOMPARE(chart(t), (QStringList{"1001 库存现金 借 1", "2202 应付账款 贷 1", "6602 管理费用 借 1"}));
        QCOMPARE(trail(t), QStringList{"修改 科目名称：现金 → 库存现金"});
    }

    // The file as a whole gives no chart: the message says why, and nothing is written.
    void badFilesChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("message");  // %1 stands for the path
        QTest::newRow("no file") << "none.csv" << QByteArray()
                                 << "无法读取科目表文件 %1：No such file or directory";
        QTest::newRow("another kind")
            << "科目.pdf" << QByteArray("%PDF") << "科目表文件应为 .xls、.xlsx 或 .csv 文件：%1";
        QTest::newRow("text named .xlsx") << "科目.xlsx" << QByteArray("科目代码,科目名称\n")
                                          << "科目表文件 %1 不是 Excel 工作簿，文件可能已损坏。";
        QTest::newRow("no header") << "科目.csv" << QByteArray("代码,余额\n1001,100\n")
                                   << "文件里找不到科目表的表头：需要“科目代码”（或“代码”“编码”）、“科目名称”"
                                      "（或“名称”“全名”）和“余额方向”（或“方向”）各一列";
        QTest::newRow("no direction") << "科目.csv" << QByteArray("\n科目代码,科目名称\n1001,库存现金\n")
                                      << "工作表“科目”第 2 行的表头缺少余额方向（“方向”或“余额方向”）一列";
    }
    void badFilesChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TempDatabase t;
        t.exec("INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES ('1001', '现金', '借', 1)");
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        try {
            planOf(t, path);
            QFAIL("read");
        } catch (const SubjectFileError& e) {
            QCOMPARE(e.message(), message.arg(path));
        }
        QCOMPARE(chart(t), QStringList{"1001 现金 借 1"});
        QCOMPARE(t.scalar("SELECT count(*) FROM Taudit").toInt(), 0);
    }
};

TESVOR_TEST_MAIN(TestSubjectImport)
#include "test_subject_import.moc"
