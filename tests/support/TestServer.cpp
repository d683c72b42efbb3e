#include "support/TestServer.h"

#include <QFile>

#include <stdexcept>

namespace {
const char* const ServerDirVariable = "TESVOR_TEST_SERVER_DIR";

// The server's client library reads these; a developer's own settings never reach the tests.
void forgetClientSettings() {
    for (const char* name : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD",
                             "PGPASSFILE", "PGSERVICE", "PGSERVICEFILE", "PGOPTIONS", "PGSSLMODE"})
        qunsetenv(name);
}
} // namespace

QString TestServer::socketFolder() {
    QFile socket(qEnvironmentVariable(ServerDirVariable) + QStringLiteral("/socket"));
    if (!qEnvironmentVariableIsSet(ServerDirVariable) || !socket.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            "the tests' database server was not started (ctest starts it as test_server_start)");
    forgetClientSettings();
    return QString::fromUtf8(socket.readAll()).trimmed();
}

QString TestServer::url(const QString& database) {
    return QStringLiteral("postgresql:///%1?host=%2&user=tesvor").arg(database, socketFolder());
}
