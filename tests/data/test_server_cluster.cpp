// The tests' own database server: reachable on its socket, and on nothing else, so builds that test
// at the same time on one machine never meet.
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <libpq-fe.h>

#include <memory>

namespace {
using ServerConnection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using ServerResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

QString answer(PGconn* connection, const char* sql) {
    const ServerResult result(PQexec(connection, sql), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return QString::fromUtf8(PQresultErrorMessage(result.get()));
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}
} // namespace

class TestServerCluster : public QObject {
    Q_OBJECT
private slots:
    void answersOnItsSocket() {
        const ServerConnection connection(PQconnectdb(TestServer::url().toUtf8().constData()), &PQfinish);
        QVERIFY2(PQstatus(connection.get()) == CONNECTION_OK, PQerrorMessage(connection.get()));
        QCOMPARE(answer(connection.get(), "SELECT 1"), QStringLiteral("1"));
        QCOMPARE(answer(connection.get(), "SELECT current_user"), QStringLiteral("tesvor"));
        // No TCP port: the socket folder is the only way in.
        QCOMPARE(answer(connection.get(), "SHOW listen_addresses"), QString());
    }
};

TESVOR_TEST_MAIN(TestServerCluster)
#include "test_server_cluster.moc"
