// The SQL forms that differ between the file and the server, side by side, and the file's forms as
// its engine reads them: a slip in one store's text is seen here, not in a list that stays empty.
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Statement.h"
#include "data/file/FileDialect.h"
#include "data/server/ServerDialect.h"
#include "support/TestMain.h"

#include <functional>

namespace {
using Form = std::function<QString(const Dialect&)>;
} // namespace

// Form wraps a call that builds one SQL text from a dialect. Declaring it a metatype lets QTest
// carry it as a data column, so each row can run the same call against both dialects.
Q_DECLARE_METATYPE(Form)

class TestDialect : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs one Form with the exact text the file dialect and the server dialect must
    // each give for it. The comparison is on whole strings, so spacing and the order of columns in
    // the expected text matter.
    void forms_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("server");
        // The row lock is appended to a finished SELECT. The file dialect adds nothing, and the
        // server one adds " FOR UPDATE" with its own leading space, so the suffix carries its
        // separator.
        QTest::newRow("row lock") << Form([](const Dialect& d) {
            return QStringLiteral("SELECT Fnumb FROM Tbillnumber WHERE Fkey = 1") + d.rowLock();
        }) << "SELECT Fnumb FROM Tbillnumber WHERE Fkey = 1"
                                  << "SELECT Fnumb FROM Tbillnumber WHERE Fkey = 1 FOR UPDATE";
        // upsert takes the table, the key columns and the value columns. The column list is keys
        // then values, with one ? per column. The file form replaces the whole row, while the
        // server form names the keys as the conflict target and sets each value from excluded.
        QTest::newRow("upsert")
            << Form([](const Dialect& d) {
                   return d.upsert(QStringLiteral("Tsetting"), {QStringLiteral("Fname")},
                                   {QStringLiteral("Fvalue")});
               })
            << "INSERT OR REPLACE INTO Tsetting (Fname, Fvalue) VALUES (?, ?)"
            << "INSERT INTO Tsetting (Fname, Fvalue) VALUES (?, ?) ON CONFLICT (Fname) DO UPDATE SET "
               "Fvalue = excluded.Fvalue";
        // With two values, the server's SET list holds one "name = excluded.name" per value,
        // joined by ", " in the order the values were given.
        QTest::newRow("upsert of several values")
            << Form([](const Dialect& d) {
                   return d.upsert(QStringLiteral("Tcorp"), {QStringLiteral("Fkey")},
                                   {QStringLiteral("Fname"), QStringLiteral("Fcity")});
               })
            << "INSERT OR REPLACE INTO Tcorp (Fkey, Fname, Fcity) VALUES (?, ?, ?)"
            << "INSERT INTO Tcorp (Fkey, Fname, Fcity) VALUES (?, ?, ?) ON CONFLICT (Fkey) DO UPDATE SET "
               "Fname = excluded.Fname, Fcity = excluded.Fcity";
        // With no value columns there is nothing to set, so the server form ends in DO NOTHING
        // while the file form stays INSERT OR REPLACE. The conflict target lists both keys.
        QTest::newRow("upsert of keys alone")
            << Form([](const Dialect& d) {
                   return d.upsert(QStringLiteral("Tmark"), {QStringLiteral("Fa"), QStringLiteral("Fb")}, {});
               })
            << "INSERT OR REPLACE INTO Tmark (Fa, Fb) VALUES (?, ?)"
            << "INSERT INTO Tmark (Fa, Fb) VALUES (?, ?) ON CONFLICT (Fa, Fb) DO NOTHING";
        // insertIfMissing names no conflict target on the server, so any unique conflict is
        // ignored, as the file's INSERT OR IGNORE does.
        QTest::newRow("insert if missing")
            << Form([](const Dialect& d) {
                   return d.insertIfMissing(QStringLiteral("Tbillnumber"), {QStringLiteral("Fkey")});
               })
            << "INSERT OR IGNORE INTO Tbillnumber (Fkey) VALUES (?)"
            << "INSERT INTO Tbillnumber (Fkey) VALUES (?) ON CONFLICT DO NOTHING";
        // Both forms declare the backslash as the escape, which is the character likeArgument puts
        // before %, _ and itself. The server matches with ILIKE.
        QTest::newRow("contains") << Form([](const Dialect& d) {
            return d.containsPattern(QStringLiteral("Fname"));
        }) << "Fname LIKE ? ESCAPE '\\'"
                                  << "Fname ILIKE ? ESCAPE '\\'";
        // nullSafeEqual uses the column and the placeholder text as given, so a numbered
        // placeholder such as ?1 passes through unchanged.
        QTest::newRow("null-safe equality") << Form([](const Dialect& d) {
            return d.nullSafeEqual(QStringLiteral("Fdesc"), QStringLiteral("?1"));
        }) << "Fdesc IS ?1"
                                            << "Fdesc IS NOT DISTINCT FROM ?1";
        // seekFrom gives a lower bound. The server form is a plain >=. In the file form's engine
        // every text sorts below any blob, so the empty blob x'' caps the range above all text
        // values.
        QTest::newRow("seek") << Form([](const Dialect& d) {
            return d.seekFrom(QStringLiteral("Fdate"), QStringLiteral("?3"));
        }) << "Fdate BETWEEN ?3 AND x''"
                              << "Fdate >= ?3";
        QTest::newRow("version read")
            << Form([](const Dialect& d) { return d.versionRead(); }) << "PRAGMA user_version"
            << "SELECT Fversion FROM tesvor_schema";
        // The number is written into the SQL text itself, not bound as a parameter.
        QTest::newRow("version write")
            << Form([](const Dialect& d) { return d.versionWrite(12); }) << "PRAGMA user_version = 12"
            << "UPDATE tesvor_schema SET Fversion = 12";
        QTest::newRow("mark read") << Form([](const Dialect& d) { return d.applicationIdRead(); })
                                   << "PRAGMA application_id"
                                   << "SELECT Fappid FROM tesvor_schema";
        QTest::newRow("mark write") << Form([](const Dialect& d) { return d.applicationIdWrite(1413829462); })
                                    << "PRAGMA application_id = 1413829462"
                                    << "UPDATE tesvor_schema SET Fappid = 1413829462";
    }
    // Each Form runs on a freshly built dialect of each kind. The file text is compared first, so
    // a file mismatch ends the row before the server text is checked.
    void forms() {
        QFETCH(Form, form);
        QFETCH(QString, file);
        QFETCH(QString, server);
        QCOMPARE(form(FileDialect()), file);
        QCOMPARE(form(ServerDialect()), server);
    }

    // What a person types is matched as typed: the pattern's own characters are escaped.
    void likeArgument_data() {
        // An argument wraps the typed text in % on each side and puts a backslash before each %, _
        // and backslash. For example, "100%" becomes %100\%%. The C++ literals double every
        // backslash.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << "北京"
                               << "%北京%";
        QTest::newRow("percent") << "100%"
                                 << "%100\\%%";
        QTest::newRow("underscore") << "A_1"
                                    << "%A\\_1%";
        QTest::newRow("backslash") << "a\\b"
                                   << "%a\\\\b%";
        QTest::newRow("all at once") << "%_\\"
                                     << "%\\%\\_\\\\%";
        // Empty input yields %%, which matches any text.
        QTest::newRow("empty") << ""
                               << "%%";
    }
    // likeArgument is static on Dialect, so one argument serves the containsPattern of either
    // dialect.
    void likeArgument() {
        QFETCH(QString, typed);
        QFETCH(QString, argument);
        QCOMPARE(Dialect::likeArgument(typed), argument);
    }

    // These rows run the pattern in the engine itself, so they check that the escape in
    // containsPattern and the escaping in likeArgument agree, not just their text.
    void fileMatchesAsTyped_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("inside") << "北京建设银行"
                                << "建设" << true;
        // Latin letters of another case still match here, as the server's ILIKE form does.
        QTest::newRow("Latin letters of either case") << "Bank of Beijing"
                                                      << "beijing" << true;
        QTest::newRow("a percent sign is itself") << "100% 保证金"
                                                  << "100%" << true;
        // "100%" would match "1000" if its % were a wildcard. Escaped, it must not match.
        QTest::newRow("a percent sign is no wildcard") << "1000 保证金"
                                                       << "100%" << false;
        QTest::newRow("an underscore is itself") << "A_1"
                                                 << "A_1" << true;
        // An unescaped _ would match the B in "AB1".
        QTest::newRow("an underscore is no wildcard") << "AB1"
                                                      << "A_1" << false;
        QTest::newRow("a backslash is itself") << "a\\b"
                                               << "a\\b" << true;
        QTest::newRow("absent") << "工商银行"
                                << "建设" << false;
    }
    void fileMatchesAsTyped() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const auto db = Database::programSchema();
        // The query needs no table. A one-row subquery supplies the stored text as Fname, so the
        // count is 1 on a match and 0 otherwise.
        Statement st = db->prepare(QStringLiteral("SELECT count(*) FROM (SELECT ? AS Fname) WHERE ") +
                                   db->dialect().containsPattern(QStringLiteral("Fname")));
        // The binding order follows the placeholders: the stored text fills the subquery's ?, then
        // the escaped argument fills the pattern's ?.
        st.bindAll({stored, Dialect::likeArgument(typed)});
        QVERIFY(st.step());
        QCOMPARE(st.integer(0) == 1, matches);
    }

    // The NULL rows are the cases where a plain = would yield NULL instead of a truth value.
    void fileComparesNullSafely_data() {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<bool>("equal");
        QTest::newRow("both NULL") << QVariant() << QVariant() << true;
        QTest::newRow("one NULL") << QVariant(QStringLiteral("期初余额")) << QVariant() << false;
        QTest::newRow("same text") << QVariant(QStringLiteral("期初余额"))
                                   << QVariant(QStringLiteral("期初余额")) << true;
        QTest::newRow("other text") << QVariant(QStringLiteral("期初余额"))
                                    << QVariant(QStringLiteral("本月合计")) << false;
    }
    void fileComparesNullSafely() {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(bool, equal);
        const auto db = Database::programSchema();
        // The numbered placeholders ?1 and ?2 are filled in list order by bindAll. The SELECT
        // returns the comparison itself as its one column.
        Statement st = db->prepare(QStringLiteral("SELECT ") +
                                   db->dialect().nullSafeEqual(QStringLiteral("?1"), QStringLiteral("?2")));
        st.bindAll({left, right});
        QVERIFY(st.step());
        // Comparing with 1 turns the result into a bool that matches the row's expectation.
        QCOMPARE(st.integer(0) == 1, equal);
    }
};

TESVOR_TEST_MAIN(TestDialect)
#include "test_dialect.moc"
