// The books' tables described once, as data: a new book is made from this description, each store
// renders it in its own SQL, and the entry boxes take their widths from it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace SchemaModel {

// Every table has a hidden integer key, so the current row of a list can be revised and deleted
// even when two rows agree in every column. An identity key never hands out a number again, not
// even one of a deleted row; a row key may reuse the highest one.
enum class Key { Row, Identity, None };

enum class Kind {
    Text,    // at most `width` characters (0: any)
    Fixed,   // exactly `width` characters: hashes, fingerprints, stamps "yyyy-MM-dd HH:mm:ss"
    Digits,  // exactly `width` decimal digits, as a cheque's serial
    Choice,  // one of `values`
    Money,   // integer cents, at most 18 digits
    Integer, // a whole number, limited by `min`, `max` or `values`
    Flag,    // 0 or 1, never empty
    Date,    // ISO text yyyy-MM-dd of a day that exists
};

// Whether the column may be empty: `Checked` refuses NULL by its check alone, as columns of some
// earlier versions do without being declared NOT NULL.
enum class Presence { Optional, Checked, NotNull };

struct Column {
    QString name;
    Kind kind = Kind::Text;
    Presence presence = Presence::Optional;
    int width = 0;
    int minLength = 0;
    QStringList values;
    std::optional<qint64> min;
    std::optional<qint64> max;
    bool strict = false; // an Integer refuses any value that is not stored as an integer
    bool nonNegative = false;
    bool nonZero = false;
    QString defaultValue;
    QString references; // the row it names, "Ttable (Fcolumn)"; never enforced by the file
    QString extra;      // a further condition in portable SQL
    bool key = false;   // the column is the table's key (a table with Key::None)
    int since = 0;      // the version that added it to an older table; see Table::since

    Column& notNull();
    Column& checked();
    Column& atLeast(qint64 least);
    Column& between(qint64 least, qint64 most);
    Column& oneOf(const QStringList& numbers);
    Column& makeStrict();
    Column& makeNonNegative();
    Column& makeNonZero();
    Column& byDefault(const QString& value);
    Column& refers(const QString& row);
    Column& also(const QString& condition);
    Column& asKey();
    Column& from(int version);
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
    QString whereNotNull; // a partial index over the rows where this column is not NULL
    int since = 0;

    Index& makeUnique();
    Index& onlyWhereSet(const QString& column);
    Index& from(int version);
};

struct Table {
    QString name;
    Key key = Key::Row;
    QString keyName;
    bool singleRow = false; // holds only the row with key 1
    bool work = false;      // emptied and filled for each request, never part of the books' contents
    QString check;          // a condition over several columns
    QList<Column> columns;  // after the key
    QList<Index> indexes;
    // The version that added it. 0: made by the upgrade steps up to the twelfth version, which
    // stay written out in SchemaUpgrade; every later step is what carries its number.
    int since = 0;

    Table& holdingOneRow();
    Table& forWork();
    Table& checking(const QString& condition);
    Table& with(const QList<Column>& cols);
    Table& indexed(const QList<Index>& idx);
    Table& from(int version);
    const Column* column(const QString& name) const;
};

// Rows a new book starts with.
struct SeedRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// What one version adds to the one before, each store renders as its own statements: whole
// tables, and the columns and indexes it adds to older tables. Points into the tables given.
struct Delta {
    QList<const Table*> tables;
    QList<std::pair<const Table*, const Column*>> columns;
    QList<std::pair<const Table*, const Index*>> indexes;
};
Delta delta(const QList<Table>& tables, int version);

const QList<Table>& tables();
// The table of this name, ignoring case; null when there is none.
const Table* table(const QString& name);
const QList<SeedRows>& seeds();
// A column's name as the description writes it, found by its lower-case form, as the database
// server gives names back; the name itself when no table has such a column.
QString columnSpelling(const QString& folded);
// The conditions on a column's value both stores state alike, in the order they are stated: a
// text's length, a choice, a range of money or integers, a flag, then the column's further
// condition. A store adds its own before them: the type, and the form of digits and of dates.
QStringList valueConditions(const Column& c);

} // namespace SchemaModel
