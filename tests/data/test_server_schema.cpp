// The schema description rendered for the database server and applied to a fresh database on the
// tests' server: each check refuses what the file's refuses, and work tables are each session's own.
#include "data/server/ServerDialect.h"
#include "data/server/ServerSchema.h"
#include "support/LaterStep.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <memory>

namespace {
using ServerConnection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using ServerResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

ServerConnection connectTo(const QString& database) {
    ServerConnection c(PQconnectdb(TestServer::url(database).toUtf8().constData()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        qFatal("cannot reach the tests' server: %s", PQerrorMessage(c.get()));
    return c;
}

// The statement's SQLSTATE, "" when it succeeded; the values go as bound text.
QString run(PGconn* c, const QString& sql, const QStringList& values = {}) {
    QList<QByteArray> texts;
    for (const QString& v : values)
        texts << v.toUtf8();
    std::vector<const char*> params;
    for (const QByteArray& t : texts)
        params.push_back(t.constData());
    const ServerResult r(PQexecParams(c, sql.toUtf8().constData(), int(params.size()), nullptr, params.data(),
                                      nullptr, nullptr, 0),
                         &PQclear);
    const ExecStatusType status = PQresultStatus(r.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return {};
    return QString::fromLatin1(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
}

QString scalar(PGconn* c, const QString& sql) {
    const ServerResult r(PQexec(c, sql.toUtf8().constData()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        return QString::fromUtf8(PQresultErrorMessage(r.get()));
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QStringList rowsOf(PGconn* c, const QString& sql) {
    const ServerResult r(PQexec(c, sql.toUtf8().constData()), &PQclear);
    QStringList all;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        QStringList values;
        for (int column = 0; column < PQnfields(r.get()); ++column)
            values << QString::fromUtf8(PQgetvalue(r.get(), row, column));
        all << values.join(u' ');
    }
    return all;
}

// Every column with its type, emptiness and default, every index as the server declares it, and
// every check.
QStringList shapes(PGconn* c) {
    return rowsOf(c, QStringLiteral("SELECT table_name, column_name, data_type, collation_name, is_nullable, "
                                    "column_default, is_identity FROM information_schema.columns "
                                    "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position")) +
           rowsOf(c, QStringLiteral(
                         "SELECT indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY indexname")) +
           rowsOf(c, QStringLiteral("SELECT conrelid::regclass, pg_get_constraintdef(oid) FROM pg_constraint "
                                    "WHERE connamespace = 'public'::regnamespace ORDER BY 1, 2"));
}

// A fresh database on the server, made by these statements; dropped with the test's.
class ServerBook {
public:
    ServerBook(const QString& name, const QStringList& statements)
        : m_name(name) {
        auto admin = connectTo(QStringLiteral("postgres"));
        run(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        if (!run(admin.get(), QStringLiteral("CREATE DATABASE %1").arg(m_name)).isEmpty())
            qFatal("cannot make a database on the tests' server");
        m_connection = connectTo(m_name);
        for (const QString& sql : statements)
            if (!run(m_connection.get(), sql).isEmpty())
                qFatal("refused: %s", qPrintable(sql));
    }
    ~ServerBook() {
        m_connection.reset();
        auto admin = connectTo(QStringLiteral("postgres"));
        run(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
    }
    PGconn* connection() const { return m_connection.get(); }

private:
    QString m_name;
    ServerConnection m_connection{nullptr, &PQfinish};
};

const QString CheckViolation = QStringLiteral("23514");
const QString UndefinedTable = QStringLiteral("42P01");
} // namespace

class TestServerSchema : public QObject {
    Q_OBJECT
    QString m_database;

private slots:
    void initTestCase() {
        m_database = QStringLiteral("tesvor_schema_%1").arg(QCoreApplication::applicationPid());
        auto admin = connectTo(QStringLiteral("postgres"));
        run(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_database));
        QCOMPARE(run(admin.get(), QStringLiteral("CREATE DATABASE %1").arg(m_database)), QString());
        auto book = connectTo(m_database);
        for (const QString& sql : ServerSchema::statements())
            QVERIFY2(run(book.get(), sql).isEmpty(), qPrintable(sql));
    }
    void cleanupTestCase() {
        auto admin = connectTo(QStringLiteral("postgres"));
        run(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_database));
    }

    // Each check refuses as the file's does, and lets the value next to it pass.
    void checksRefuseAsTheFilesDo_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("state");
        const QString bill = QStringLiteral("INSERT INTO Trecpaybill (%1) VALUES ($1)");
        const QString cheque = QStringLiteral("INSERT INTO Tcheque (Fbook, Faccnumb, Fkind, Fserial, Fstate) "
                                              "VALUES (1, '1002', '转账支票', $1, '空白')");
        const QString ledger = QStringLiteral("INSERT INTO Taccdet (Fmon) VALUES ($1)");
        QTest::newRow("a day that does not exist")
            << bill.arg("Fdate") << QStringList{"2024-02-30"} << CheckViolation;
        QTest::newRow("a day without its zeros")
            << bill.arg("Fdate") << QStringList{"2024-2-3"} << CheckViolation;
        QTest::newRow("a leap day") << bill.arg("Fdate") << QStringList{"2024-02-29"} << QString();
        QTest::newRow("19 digits of cents")
            << bill.arg("Fdebi") << QStringList{"1000000000000000000"} << CheckViolation;
        QTest::newRow("18 digits of cents")
            << bill.arg("Fdebi") << QStringList{"-999999999999999999"} << QString();
        QTest::newRow("a letter in a cheque's serial") << cheque << QStringList{"A2345678"} << CheckViolation;
        QTest::newRow("seven digits as a serial") << cheque << QStringList{"1234567"} << CheckViolation;
        QTest::newRow("a cheque's serial") << cheque << QStringList{"12345678"} << QString();
        QTest::newRow("month 13") << ledger << QStringList{"13"} << CheckViolation;
        QTest::newRow("month 12") << ledger << QStringList{"12"} << QString();
        QTest::newRow("a kind outside its choices")
            << bill.arg("Ftype") << QStringList{"转账"} << CheckViolation;
        QTest::newRow("a kind among its choices") << bill.arg("Ftype") << QStringList{"收款"} << QString();
        QTest::newRow("a text longer than its width")
            << bill.arg("Faccnumb") << QStringList{"12345678901"} << CheckViolation;
        QTest::newRow("opening row as a bill")
            << bill.arg("Fdesc") << QStringList{"期初余额"} << CheckViolation;
        QTest::newRow("a second system record")
            << QStringLiteral("INSERT INTO Tsystem (Fkey) VALUES ($1)") << QStringList{"2"} << CheckViolation;
        QTest::newRow("an empty count of cash, refused by the file's check")
            << QStringLiteral("INSERT INTO Tcashcount (Fdate, Fbook, Frecnot, Fpaynot, Fcount) "
                              "VALUES ('2024-01-31', 1, 0, 0, $1)")
            << QStringList{QString()} << QStringLiteral("23502");
    }
    void checksRefuseAsTheFilesDo() {
        QFETCH(QString, sql);
        QFETCH(QStringList, values);
        QFETCH(QString, state);
        auto book = connectTo(m_database);
        // An empty text stands for NULL here.
        if (values == QStringList{QString()}) {
            sql.replace(QStringLiteral("$1"), QStringLiteral("NULL"));
            values.clear();
        }
        QCOMPARE(run(book.get(), sql, values), state);
    }

    void textComparesByBytes() {
        auto book = connectTo(m_database);
        QCOMPARE(run(book.get(), QStringLiteral("INSERT INTO Tdesc (Fnumb) VALUES ('a'), ('B')")), QString());
        QCOMPARE(scalar(book.get(), QStringLiteral("SELECT string_agg(Fnumb, '' ORDER BY Fnumb) FROM Tdesc")),
                 QStringLiteral("Ba"));
    }

    void versionIsKeptApartFromTheBooks() {
        auto book = connectTo(m_database);
        const ServerDialect dialect;
        QCOMPARE(scalar(book.get(), dialect.versionRead()), QStringLiteral("0"));
        QCOMPARE(run(book.get(), dialect.versionWrite(12)), QString());
        QCOMPARE(scalar(book.get(), dialect.versionRead()), QStringLiteral("12"));
    }

    // A later step adds what the description carries with its number; a book upgraded by it has
    // the shape of a book made from that description, and a new work table is left to the sessions.
    void laterStepUpgradesABook() {
        const QList<SchemaModel::Table> tables = LaterStep::tables();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const ServerBook upgraded(QStringLiteral("tesvor_upgraded_") + pid, ServerSchema::statements());
        for (const QString& sql :
             ServerDialect().schemaChanges(SchemaModel::delta(tables, LaterStep::Version)))
            QCOMPARE(run(upgraded.connection(), sql), QString());
        const ServerBook fresh(QStringLiteral("tesvor_fresh_") + pid, ServerSchema::statements(tables));
        const QStringList shape = shapes(upgraded.connection());
        QVERIFY(shape.contains(QStringLiteral("taccount fmemo text C YES  NO")));
        QCOMPARE(shape, shapes(fresh.connection()));
    }

    // The journal a seat builds is its own: the book has no work table, and each session makes
    // its own, which no other seat sees.
    void workTablesBelongToEachSession() {
        auto first = connectTo(m_database);
        auto second = connectTo(m_database);
        QCOMPARE(run(first.get(), QStringLiteral("SELECT count(*) FROM Ttemaccdet")), UndefinedTable);
        for (const QString& sql : ServerSchema::sessionStatements())
            QCOMPARE(run(first.get(), sql), QString());
        QCOMPARE(run(first.get(), QStringLiteral("INSERT INTO Ttemaccdet (Faccnumb) VALUES ('1001')")),
                 QString());
        QCOMPARE(run(second.get(), QStringLiteral("SELECT count(*) FROM Ttemaccdet")), UndefinedTable);
        for (const QString& sql : ServerSchema::sessionStatements())
            QCOMPARE(run(second.get(), sql), QString());
        QCOMPARE(scalar(second.get(), QStringLiteral("SELECT count(*) FROM Ttemaccdet")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(first.get(), QStringLiteral("SELECT count(*) FROM Ttemaccdet")), QStringLiteral("1"));
    }
};

TESVOR_TEST_MAIN(TestServerSchema)
#include "test_server_schema.moc"
