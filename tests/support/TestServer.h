// The tests' database server, which CTest starts for the tests registered with SERVER or
// SERVER_ONLY (scripts/test-server.sh): whether this run is on it, and where it is.
#pragma once

#include <QString>

namespace TestServer {
// The folder of the server's socket. Throws when the server was not started for this run.
QString socketFolder();
// A URL of a database on the server, as the one role every seat uses.
QString url(const QString& database = QStringLiteral("postgres"));
} // namespace TestServer
