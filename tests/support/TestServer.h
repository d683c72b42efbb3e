// The tests' database server, which CTest starts for the tests registered with SERVER or
// SERVER_ONLY (scripts/test-server.sh): whether this run is on it, and where it is.
#pragma once

#include <QString>

namespace TestServer {
// Whether this run of the tests is on the server: the books the tests make are kept there.
bool isRunning();
// The folder of the server's socket. Throws when the server was not started for this run.
QString socketFolder();
// A URL of a database on the server, as the one role every seat uses.
QString url(const QString& database = QStringLiteral("postgres"));
// Runs one statement as the tests' administrator, in the database given; returns the SQLSTATE of a
// failure, empty on success.
QString administer(const QString& sql, const QString& database = QStringLiteral("postgres"));
// Makes a fresh delivered book, a copy of one made once for the whole cluster; returns the
// name of its database.
QString newBook();
// Drops the database, cutting off whoever is still connected to it.
void dropBook(const QString& database);
} // namespace TestServer
