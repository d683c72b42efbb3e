#include "support/TestServer.h"

#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "data/StoreAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <libpq-fe.h>

#include <stdexcept>

namespace {
const char* const ServerDirVariable = "TESVOR_TEST_SERVER_DIR";

// The server's client library reads these; a developer's own settings never reach the tests.
void forgetClientSettings() {
    for (const char* name : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD",
                             "PGPASSFILE", "PGSERVICE", "PGSERVICEFILE", "PGOPTIONS", "PGSSLMODE"})
        qunsetenv(name);
}

using TestServer::administer;

const QString DuplicateDatabase = QStringLiteral("42P04");
const QString UnknownDatabase = QStringLiteral("3D000");
const QString InUse = QStringLiteral("55006");

// A closed connection's server process may still be ending for a moment: such a statement is
// tried again.
QString administerWhenFree(const QString& sql) {
    QString state;
    for (int attempt = 0; attempt < 100; ++attempt) {
        state = administer(sql);
        if (state != InUse)
            break;
        QThread::msleep(20);
    }
    return state;
}

QString templateName() {
    return QStringLiteral("tesvor_delivered_v%1").arg(Database::SchemaVersion);
}

// The delivered book every other is copied from, built once for the cluster. Test programs run at
// the same time, so each builds under a name of its own and the first to rename it wins.
void buildTemplate() {
    const QString building = QStringLiteral("tesvor_building_%1").arg(QCoreApplication::applicationPid());
    administer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    if (!administer(QStringLiteral("CREATE DATABASE %1").arg(building)).isEmpty())
        throw std::runtime_error("cannot make a database on the tests' server");
    DeliveredDatabase::create(StoreAddress::fromText(TestServer::url(building)));
    const QString renamed =
        administerWhenFree(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, templateName()));
    if (renamed == DuplicateDatabase)
        administer(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(building));
    else if (!renamed.isEmpty())
        throw std::runtime_error("cannot keep the delivered book on the tests' server");
}
} // namespace

bool TestServer::isRunning() {
    return qEnvironmentVariableIsSet(ServerDirVariable);
}

QString TestServer::socketFolder() {
    QFile socket(qEnvironmentVariable(ServerDirVariable) + QStringLiteral("/socket"));
    if (!isRunning() || !socket.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            "the tests' database server was not started (ctest starts it as test_server_start)");
    forgetClientSettings();
    return QString::fromUtf8(socket.readAll()).trimmed();
}

QString TestServer::url(const QString& database) {
    return QStringLiteral("postgresql:///%1?host=%2&user=tesvor").arg(database, socketFolder());
}

QString TestServer::administer(const QString& sql, const QString& database) {
    PGconn* connection = PQconnectdb(TestServer::url(database).toUtf8().constData());
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot reach the tests' database server: " + why);
    }
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(connection, sql.toUtf8().constData());
    const QString state = PQresultStatus(result) == PGRES_COMMAND_OK
                              ? QString()
                              : QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    PQclear(result);
    PQfinish(connection);
    return state;
}

QString TestServer::newBook() {
    static int made = 0;
    const QString name = QStringLiteral("tesvor_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    const QString copy = QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templateName());
    QString state = administerWhenFree(copy);
    if (state == UnknownDatabase) {
        buildTemplate();
        state = administerWhenFree(copy);
    }
    if (!state.isEmpty())
        throw std::runtime_error("cannot copy the delivered book on the tests' server: " +
                                 state.toStdString());
    return name;
}

void TestServer::dropBook(const QString& database) {
    administer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
}
