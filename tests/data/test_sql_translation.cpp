// The program's SQL as the database server reads it: placeholders numbered as SQLite numbers them,
// SQLite's place for NULL in every order, names given back as written, and the tables a statement
// writes. No server is needed: this is text.
#include "data/server/SqlTranslation.h"
#include "support/TestMain.h"

class TestSqlTranslation : public QObject {
    Q_OBJECT
private slots:
    void text_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("parameters");
        QTest::newRow("bare placeholders") << "SELECT * FROM Tx WHERE a = ? AND b = ?"
                                           << "SELECT * FROM Tx WHERE a = $1 AND b = $2" << 2;
        QTest::newRow("numbered placeholders, repeated") << "SELECT ?1, ?2 WHERE ?1 > 0"
                                                         << "SELECT $1, $2 WHERE $1 > 0" << 2;
        // SQLite: a bare ? takes the highest number so far plus one.
        QTest::newRow("bare after numbered") << "SELECT ?3, ?, ?1, ?"
                                             << "SELECT $3, $4, $1, $5" << 5;
        QTest::newRow("numbered after bare") << "SELECT ?, ?, ?2"
                                             << "SELECT $1, $2, $2" << 2;
        QTest::newRow("no space around") << "SELECT a FROM Tx WHERE a=?AND b IN(?,?)"
                                         << "SELECT a FROM Tx WHERE a=$1AND b IN($2,$3)" << 3;
        QTest::newRow("marks in quotes stay")
            << "SELECT '?', \"a?\" FROM Tx WHERE c = ? -- why?\n AND d = ?"
            << "SELECT '?', \"a?\" FROM Tx WHERE c = $1 -- why?\n AND d = $2" << 2;
        QTest::newRow("doubled quotes and a comment") << "SELECT 'it''s ?' /* ? */ , ?"
                                                      << "SELECT 'it''s ?' /* ? */ , $1" << 1;
        QTest::newRow("order, ascending and descending")
            << "SELECT * FROM Tx ORDER BY Fyea, Fmon DESC, Fid ASC"
            << "SELECT * FROM Tx ORDER BY Fyea NULLS FIRST, Fmon DESC NULLS LAST, Fid ASC NULLS FIRST" << 0;
        QTest::newRow("order already placed")
            << "SELECT * FROM Tx ORDER BY a NULLS LAST, b DESC NULLS FIRST"
            << "SELECT * FROM Tx ORDER BY a NULLS LAST, b DESC NULLS FIRST" << 0;
        QTest::newRow("order by expressions")
            << "SELECT * FROM Tx ORDER BY coalesce(a, b) DESC, Fstate = ?, (c)"
            << "SELECT * FROM Tx ORDER BY coalesce(a, b) DESC NULLS LAST, Fstate = $1 NULLS FIRST, (c) NULLS "
               "FIRST"
            << 1;
        QTest::newRow("order before a limit") << "SELECT * FROM Tx ORDER BY a LIMIT ?"
                                              << "SELECT * FROM Tx ORDER BY a NULLS FIRST LIMIT $1" << 1;
        QTest::newRow("order in a subquery")
            << "SELECT * FROM (SELECT a FROM Tx ORDER BY a DESC LIMIT 5) AS batch ORDER BY a"
            << "SELECT * FROM (SELECT a FROM Tx ORDER BY a DESC NULLS LAST LIMIT 5) AS batch ORDER BY a "
               "NULLS FIRST"
            << 0;
        QTest::newRow("order closed by its parenthesis")
            << "SELECT * FROM (SELECT a FROM Tx ORDER BY a) AS batch WHERE a > ?"
            << "SELECT * FROM (SELECT a FROM Tx ORDER BY a NULLS FIRST) AS batch WHERE a > $1" << 1;
        QTest::newRow("insert from an ordered select")
            << "INSERT INTO Ttemaccdet (Fdate, Fdebi) SELECT Fdate, Fdebi FROM Trecpaybill WHERE Fyea = ? "
               "ORDER BY "
               "Fdate, Fid"
            << "INSERT INTO Ttemaccdet (Fdate, Fdebi) SELECT Fdate, Fdebi FROM Trecpaybill WHERE Fyea = $1 "
               "ORDER BY "
               "Fdate NULLS FIRST, Fid NULLS FIRST"
            << 1;
        QTest::newRow("order then a row lock") << "SELECT a FROM Tx ORDER BY a FOR UPDATE"
                                               << "SELECT a FROM Tx ORDER BY a NULLS FIRST FOR UPDATE" << 0;
        QTest::newRow("a window's order")
            << "SELECT row_number() OVER (ORDER BY a DESC) FROM Tx"
            << "SELECT row_number() OVER (ORDER BY a DESC NULLS LAST) FROM Tx" << 0;
        QTest::newRow("two statements")
            << "SELECT a FROM Tx ORDER BY a; SELECT b FROM Ty ORDER BY b"
            << "SELECT a FROM Tx ORDER BY a NULLS FIRST; SELECT b FROM Ty ORDER BY b NULLS FIRST" << 0;
        QTest::newRow("group by is no order") << "SELECT a, count(*) FROM Tx GROUP BY a"
                                              << "SELECT a, count(*) FROM Tx GROUP BY a" << 0;
        QTest::newRow("a blob") << "SELECT a FROM Tx WHERE a BETWEEN ? AND x''"
                                << "SELECT a FROM Tx WHERE a BETWEEN $1 AND x''" << 1;
    }
    void text() {
        QFETCH(QString, sql);
        QFETCH(QString, server);
        QFETCH(int, parameters);
        const TranslatedSql translated = translateSql(sql);
        QCOMPARE(translated.text, server);
        QCOMPARE(translated.parameterCount, parameters);
    }

    void writtenTables_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("select") << "SELECT * FROM Trecpaybill WHERE Fid = ?" << QStringList();
        QTest::newRow("insert") << "INSERT INTO Trecpaybill (Fdate) VALUES (?)" << QStringList{"Trecpaybill"};
        QTest::newRow("insert from a select")
            << "INSERT INTO Ttemaccdet SELECT * FROM Trecpaybill" << QStringList{"Ttemaccdet"};
        QTest::newRow("insert or replace")
            << "INSERT OR REPLACE INTO Tsetting (Fname, Fvalue) VALUES (?, ?)" << QStringList{"Tsetting"};
        QTest::newRow("upsert")
            << "INSERT INTO Tsetting (Fname, Fvalue) VALUES (?, ?) ON CONFLICT (Fname) DO UPDATE "
               "SET Fvalue = excluded.Fvalue"
            << QStringList{"Tsetting"};
        QTest::newRow("update") << "UPDATE Tbillnumber SET Fnumb = Fnumb + 1 WHERE Fkey = 1"
                                << QStringList{"Tbillnumber"};
        QTest::newRow("delete") << "DELETE FROM Tdaybal" << QStringList{"Tdaybal"};
        QTest::newRow("with a schema") << "DELETE FROM main.Taccbal" << QStringList{"Taccbal"};
        QTest::newRow("a row lock writes nothing")
            << "SELECT Fnumb FROM Tbillnumber WHERE Fkey = 1 FOR UPDATE" << QStringList();
        QTest::newRow("several statements, each table once")
            << "DELETE FROM Taccbal; INSERT INTO Taccbal SELECT 1; UPDATE Tsystem SET Fmon = 1"
            << QStringList{"Taccbal", "Tsystem"};
        QTest::newRow("a name in quotes is no statement")
            << "SELECT 'DELETE FROM Tx' FROM Ty" << QStringList();
    }
    void writtenTables() {
        QFETCH(QString, sql);
        QFETCH(QStringList, tables);
        QCOMPARE(translateSql(sql).writtenTables, tables);
    }

    // The server folds unquoted names to lower case; the program reads them as it wrote them.
    void spellings() {
        const TranslatedSql translated = translateSql(
            QStringLiteral("SELECT Fkey, sum(Fdebi) AS Fin, \"Quoted\" FROM Trecpaybill WHERE 'Ftext' = ?"));
        QCOMPARE(translated.spellings.value(QStringLiteral("fkey")), QStringLiteral("Fkey"));
        QCOMPARE(translated.spellings.value(QStringLiteral("fin")), QStringLiteral("Fin"));
        QCOMPARE(translated.spellings.value(QStringLiteral("trecpaybill")), QStringLiteral("Trecpaybill"));
        QVERIFY(!translated.spellings.contains(QStringLiteral("ftext")));
        QVERIFY(!translated.spellings.contains(QStringLiteral("sum")));
    }
};

TESVOR_TEST_MAIN(TestSqlTranslation)
#include "test_sql_translation.moc"
