// One prepared statement as an engine runs it. Statement turns every value the program binds into
// a BoundValue first, so an engine never decides how an amount, a date or a flag is stored.
#pragma once

#include <QString>
#include <QVariant>

#include <variant>

// A value as it reaches the engine: NULL, a whole number, or text.
using BoundValue = std::variant<std::monostate, qint64, QString>;

class StatementEngine {
public:
    virtual ~StatementEngine() = default;

    // By 1-based position.
    virtual void bind(int index, const BoundValue& value) = 0;
    // Advances to the next row; false when there is none. Throws DbError on failure, and is ready
    // to run again afterwards.
    virtual bool step() = 0;
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // The raw stored value: qint64, QString, or an invalid QVariant for NULL.
    virtual QVariant value(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
};
