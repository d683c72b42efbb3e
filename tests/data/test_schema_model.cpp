#include "data/Database.h"
#include "data/SchemaConformity.h"
#include "data/SchemaModel.h"
#include "data/SchemaWidths.h"
#include "data/Statement.h"
#include "data/file/FileDialect.h"
#include "data/file/FileSchema.h"
#include "data/server/ServerSchema.h"
#include "support/LaterStep.h"
#include "support/TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString twelfthSchemaText() {
    QFile f(QStringLiteral(TESVOR_TWELFTH_SCHEMA));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the twelfth version's schema");
    return QString::fromUtf8(f.readAll());
}

QList<QStringList> rows(Database& db, const QString& sql) {
    QList<QStringList> all;
    Statement st = db.prepare(sql);
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.text(c);
        all << row;
    }
    return all;
}

// A book whose tables were made by these statements instead of the description.
std::unique_ptr<Database> bookMadeBy(const QTemporaryDir& dir, const QString& name,
                                     const QStringList& statements) {
    return Database::create(dir.filePath(name), [&](Database& db) {
        QStringList tables;
        Statement names = db.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"));
        while (names.step())
            tables << names.text(0);
        for (const QString& t : tables)
            db.execute(QStringLiteral("DROP TABLE %1").arg(t));
        db.execute(QStringLiteral("DELETE FROM sqlite_sequence"));
        for (const QString& sql : statements)
            db.execute(sql);
    });
}

std::unique_ptr<Database> bookOfTwelfthText(const QTemporaryDir& dir) {
    return bookMadeBy(dir, QStringLiteral("v12.mdb"), {twelfthSchemaText()});
}

// Each table's columns and each index's columns and kind, as the engine reports them.
QStringList shapes(Database& db) {
    QStringList all;
    QList<QStringList> entries = rows(
        db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                           "ORDER BY name"));
    for (const QStringList& e : entries) {
        const QString pragma =
            e[0] == QLatin1String("table") ? QStringLiteral("table_info") : QStringLiteral("index_info");
        QStringList shape{e[1], e[2]};
        for (const QStringList& row : rows(db, QStringLiteral("PRAGMA %1(%2)").arg(pragma, e[1])))
            shape << row.join(u' ');
        all << shape.join(QStringLiteral(" | "));
    }
    for (const QStringList& e : entries)
        if (e[0] == QLatin1String("table"))
            for (const QStringList& row : rows(db, QStringLiteral("PRAGMA index_list(%1)").arg(e[1])))
                all << e[1] + QStringLiteral(": ") + row.mid(1).join(u' ');
    return all;
}

// Each table's and index's declaration as the engine keeps it, without comments and layout.
QMap<QString, QString> declarations(Database& db) {
    QMap<QString, QString> all;
    Statement st = db.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    while (st.step()) {
        QString sql = st.text(1);
        sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        sql = sql.simplified();
        sql.replace(QStringLiteral("( "), QStringLiteral("("))
            .replace(QStringLiteral(" )"), QStringLiteral(")"));
        all.insert(st.text(0), sql);
    }
    return all;
}

// The widths as the twelfth version's text gave them: its length CHECKs and value sets.
QHash<QString, int> widthsOfTwelfthText() {
    QHash<QString, int> widths;
    static const QRegularExpression table(QStringLiteral(R"(CREATE TABLE (\w+) \((.*?)\n\);)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression length(
        QStringLiteral(R"(^\s*(\w+)\s+TEXT (?:NOT NULL )?CHECK \(length\(\1\) <?= (\d+))"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression valueSet(
        QStringLiteral(R"(^\s*(\w+)\s+TEXT (?:NOT NULL )?CHECK \(\1 IN \(([^)]*)\)\))"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    for (auto t = table.globalMatch(twelfthSchemaText()); t.hasNext();) {
        const auto tm = t.next();
        for (auto c = length.globalMatch(tm.captured(2)); c.hasNext();) {
            const auto cm = c.next();
            widths.insert(tm.captured(1) + u'.' + cm.captured(1), cm.captured(2).toInt());
        }
        for (auto c = valueSet.globalMatch(tm.captured(2)); c.hasNext();) {
            const auto cm = c.next();
            int longest = 0;
            for (auto v = quoted.globalMatch(cm.captured(2)); v.hasNext();)
                longest = qMax(longest, int(v.next().captured(1).toUcs4().size()));
            widths.insert(tm.captured(1) + u'.' + cm.captured(1), longest);
        }
    }
    return widths;
}

} // namespace

class TestSchemaModel : public QObject {
    Q_OBJECT
private slots:
    // A book made by the twelfth version conforms to the description's rendering, and a book made
    // from the description conforms to that text: the same columns, keys, defaults and indexes.
    void bookOfTwelfthTextConforms() {
        QTemporaryDir dir;
        auto old = bookOfTwelfthText(dir);
        QCOMPARE(SchemaConformity::differences(*old), QStringList());
        QCOMPARE(SchemaConformity::differences(*Database::programSchema()), QStringList());
    }

    // Conformity does not read the checks; the declarations themselves agree, checks included.
    void renderingDeclaresWhatTheTwelfthTextDeclared() {
        QTemporaryDir dir;
        auto old = bookOfTwelfthText(dir);
        const auto expected = declarations(*old);
        const auto rendered = declarations(*Database::programSchema());
        QCOMPARE(rendered.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(rendered.value(it.key()), it.value());
    }

    void newBookStartsWithTheDenominations() {
        QTemporaryDir dir;
        auto old = bookOfTwelfthText(dir);
        auto made = Database::create(dir.filePath(QStringLiteral("new.mdb")), [](Database&) {});
        const QString sql =
            QStringLiteral("SELECT Fkey, Fname, Fvalue, typeof(Fvalue) FROM Tcashdenom ORDER BY Fkey");
        QCOMPARE(rows(*made, sql).size(), 11);
        QCOMPARE(rows(*made, sql), rows(*old, sql));
    }

    // Every width the entry boxes took from the twelfth text is the description's; the text's
    // reading missed two columns whose check has another form, which now have their true width.
    void widthsAreTheTwelfthTextsOwn() {
        const QHash<QString, int> old = widthsOfTwelfthText();
        QVERIFY(old.size() > 150);
        for (auto it = old.cbegin(); it != old.cend(); ++it) {
            const QStringList name = it.key().split(u'.');
            QCOMPARE(SchemaWidths::of(name[0], name[1]), it.value());
        }
        int described = 0;
        for (const SchemaModel::Table& t : SchemaModel::tables())
            for (const SchemaModel::Column& c : t.columns)
                if (SchemaWidths::of(t.name, c.name) > 0 && !old.contains(t.name + u'.' + c.name))
                    QVERIFY2(++described <= 2, qPrintable(t.name + u'.' + c.name));
    }

    void widthOfOneColumn_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        QTest::newRow("text") << "Taccount"
                              << "Fnumb" << 10;
        QTest::newRow("names ignore case") << "taccount"
                                           << "FNAME" << 40;
        QTest::newRow("choice: longest value") << "Trecpaybill"
                                               << "Fsettle" << 4;
        QTest::newRow("digits") << "Tcheque"
                                << "Fserial" << 8;
        QTest::newRow("stamp") << "Taudit"
                               << "Ftime" << 19;
        QTest::newRow("at least one character") << "Tstatprofile"
                                                << "Fname" << 30;
        QTest::newRow("text key") << "Tsetting"
                                  << "Fname" << 40;
        QTest::newRow("money") << "Trecpaybill"
                               << "Fdebi" << 0;
        QTest::newRow("date") << "Trecpaybill"
                              << "Fdate" << 0;
        QTest::newRow("hidden key") << "Trecpaybill"
                                    << "Fkey" << 0;
        QTest::newRow("unknown column") << "Trecpaybill"
                                        << "Fnothing" << 0;
        QTest::newRow("unknown table") << "Tnothing"
                                       << "Fname" << 0;
    }
    void widthOfOneColumn() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, width);
        QCOMPARE(SchemaWidths::of(table, column), width);
    }

    // The file's row number ends each of its indexes; the server's indexes end with the key instead,
    // except where the key ends them already or would make a unique index no longer unique.
    void serverIndexesEndWithTheKey_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("sql");
        QTest::newRow("key appended") << "Trecpaybill"
                                      << "Trecpaybill_account_date"
                                      << "CREATE INDEX Trecpaybill_account_date ON Trecpaybill "
                                         "(Faccnumb NULLS FIRST, Fdate NULLS FIRST, Fkey)";
        QTest::newRow("key ends it already") << "Taccdet"
                                             << "Taccdet_ledger"
                                             << "CREATE INDEX Taccdet_ledger ON Taccdet (Faccnumb NULLS "
                                                "FIRST, Fyea NULLS FIRST, Fmon NULLS FIRST, "
                                                "Fid NULLS FIRST)";
        QTest::newRow("unique")
            << "Tcheque"
            << "Tcheque_serial"
            << "CREATE UNIQUE INDEX Tcheque_serial ON Tcheque (Faccnumb NULLS FIRST, Fserial "
               "NULLS FIRST)";
        QTest::newRow("partial")
            << "Trecpaybill"
            << "Trecpaybill_batch"
            << "CREATE INDEX Trecpaybill_batch ON Trecpaybill (Fbatch NULLS FIRST, Fkey) "
               "WHERE Fbatch IS NOT NULL";
    }
    void serverIndexesEndWithTheKey() {
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(QString, sql);
        const SchemaModel::Table* t = SchemaModel::table(table);
        QVERIFY(t);
        const auto i = std::find_if(t->indexes.cbegin(), t->indexes.cend(),
                                    [&](const SchemaModel::Index& i) { return i.name == index; });
        QVERIFY(i != t->indexes.cend());
        QCOMPARE(ServerSchema::createIndex(*t, *i), sql);
    }

    // A new book on the server holds no work table; each session makes its own.
    void serverBookLeavesWorkTablesToSessions() {
        const QString book = ServerSchema::statements().join(u'\n');
        const QString session = ServerSchema::sessionStatements().join(u'\n');
        for (const SchemaModel::Table& t : SchemaModel::tables()) {
            const QString create = QStringLiteral("TABLE %1 (").arg(t.name);
            QCOMPARE(book.contains(QStringLiteral("CREATE ") + create), !t.work);
            QCOMPARE(session.contains(QStringLiteral("CREATE TEMP ") + create), t.work);
        }
    }

    // A later step adds what the description carries with its number, and a book upgraded by it
    // has the shape of a book made from that description.
    void laterStepUpgradesAFile() {
        const QList<SchemaModel::Table> tables = LaterStep::tables();
        const SchemaModel::Delta step = SchemaModel::delta(tables, LaterStep::Version);
        QCOMPARE(step.tables.size(), 1);
        QCOMPARE(step.columns.size(), 1);
        QCOMPARE(step.indexes.size(), 1);
        const SchemaModel::Delta none = SchemaModel::delta(tables, LaterStep::Version - 1);
        QVERIFY(none.tables.isEmpty() && none.columns.isEmpty() && none.indexes.isEmpty());

        QTemporaryDir dir;
        auto upgraded = bookMadeBy(dir, QStringLiteral("upgraded.mdb"), FileSchema::statements());
        for (const QString& sql : FileDialect().schemaChanges(step))
            upgraded->execute(sql);
        auto fresh = bookMadeBy(dir, QStringLiteral("fresh.mdb"), FileSchema::statements(tables));
        QCOMPARE(shapes(*upgraded), shapes(*fresh));
        QCOMPARE(rows(*upgraded, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Tnote'")),
                 rows(*fresh, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Tnote'")));
    }

    void workTablesAreTheDescribedOnes() {
        QStringList work;
        for (const SchemaModel::Table& t : SchemaModel::tables())
            if (Database::isWorkTable(t.name))
                work << t.name;
        QCOMPARE(work, (QStringList{"Ttemaccdet", "Taccbal", "Tdaybal"}));
        QVERIFY(!Database::isWorkTable(QStringLiteral("ttemaccdet")));
    }
};

TESVOR_TEST_MAIN(TestSchemaModel)
#include "test_schema_model.moc"
