// The few SQL forms that no text serves on both stores, each made by the store's dialect: the
// file's engine is too old for upserts and null-safe comparison keywords, and the server has no
// PRAGMA. Every other statement is written once, for both.
#pragma once

#include "data/SchemaModel.h"

#include <QStringList>

class Dialect {
public:
    virtual ~Dialect() = default;

    // Ends a SELECT of the rows the transaction goes on to change, so that no other seat changes
    // them meanwhile.
    virtual QString rowLock() const = 0;
    // Writes one row, bound as the keys and then the values; a row with the same keys is
    // replaced.
    virtual QString upsert(const QString& table, const QStringList& keys,
                           const QStringList& values) const = 0;
    // Writes one row, bound in the columns' order, unless a row with the same unique values is
    // there.
    virtual QString insertIfMissing(const QString& table, const QStringList& columns) const = 0;
    // A condition that the column contains the one bound argument, made by likeArgument, with no
    // regard to the case of Latin letters.
    virtual QString containsPattern(const QString& column) const = 0;
    // The typed text as the argument of containsPattern: a %, _ or \ typed matches itself.
    static QString likeArgument(const QString& typed);
    // A condition that two expressions are equal, NULL being equal to NULL.
    virtual QString nullSafeEqual(const QString& a, const QString& b) const = 0;
    // A condition the engine seeks by: the column at the mark (a placeholder) or after it.
    virtual QString seekFrom(const QString& column, const QString& mark) const = 0;
    // Statements that read one whole number, and write it, for the schema version and the mark
    // that the database is Tesvor's.
    virtual QString versionRead() const = 0;
    virtual QString versionWrite(int version) const = 0;
    virtual QString applicationIdRead() const = 0;
    virtual QString applicationIdWrite(int id) const = 0;
    // A statement that holds the book for an upgrade until the transaction ends, so that two seats
    // opening an older book upgrade it once; empty where the transaction's own write lock does it.
    virtual QString upgradeLock() const = 0;
    // The statements of one upgrade step, which adds what the description carries with its number.
    virtual QStringList schemaChanges(const SchemaModel::Delta& delta) const = 0;

protected:
    // "(a, b) VALUES (?, ?)"
    static QString columnsAndPlaceholders(const QStringList& columns);
};
