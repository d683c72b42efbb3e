// The schema description in the database server's SQL. The server's types do the file's type
// checks; dates stay ISO text, so every comparison and every reading is the file's, checked by a
// function of the schema's own. Work tables belong to each seat's session, never to the books.
#pragma once

#include "data/SchemaModel.h"

#include <QStringList>

namespace ServerSchema {
// The statements that make an empty database a book: the date check's function first, the one-row
// table of the version, then every table of the books with its indexes.
QStringList statements(const QList<SchemaModel::Table>& tables = SchemaModel::tables());
// The work tables of one session, each seat its own, ahead of any table of the same name.
QStringList sessionStatements();
QString createIndex(const SchemaModel::Table& table, const SchemaModel::Index& index);
// The columns of the index as the server keeps them: the table's key ends it, as the file's row
// number ends each of its indexes.
QStringList indexColumns(const SchemaModel::Table& table, const SchemaModel::Index& index);
QString addColumn(const SchemaModel::Table& table, const SchemaModel::Column& column);
// The statements that bring a book of the version before up to the one the changes belong to; a
// new work table is left to the sessions.
QStringList changes(const SchemaModel::Delta& delta);
} // namespace ServerSchema
