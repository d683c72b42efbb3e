// The schema description in the encrypted file's SQL: the declarations every book of this version
// carries, with type checks, since the file's columns take any value their type does not refuse.
#pragma once

#include "data/SchemaModel.h"

#include <QStringList>

namespace FileSchema {
enum class Lifetime { Book, Session };
// CREATE TABLE; a Session table lives in the connection's temporary schema, ahead of the book's.
QString createTable(const SchemaModel::Table& table, Lifetime lifetime = Lifetime::Book);
QString createIndex(const SchemaModel::Table& table, const SchemaModel::Index& index);
QString addColumn(const SchemaModel::Table& table, const SchemaModel::Column& column);
// Every table and index of a new book, in the description's order.
QStringList statements(const QList<SchemaModel::Table>& tables = SchemaModel::tables());
// The statements that bring a book of the version before up to the one the changes belong to.
QStringList changes(const SchemaModel::Delta& delta);
} // namespace FileSchema
