/*
 * Writes ledger rows into Taccdet or Ttemaccdet through one prepared insert reused for every row,
 * and reads money stored as whole cents. Empty texts and absent optionals are stored as NULL.
 */
#include "books/LedgerRow.h"

#include "data/Database.h"

namespace {
// An empty string is stored as NULL, so on reading it cannot be told apart from a missing value.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

template <typename T> QVariant valueOrNull(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

// A NULL column gives none rather than zero; any other value is read as an integer count of cents.
std::optional<Money> moneyAt(const Statement& st, int column) {
    if (st.isNull(column))
        return std::nullopt;
    return Money::fromCents(st.integer(column));
}

// Ttemaccdet has no Fisbeg column, so its statement has 13 placeholders against 14.
// `m_withOpeningFlag` records whether `write` appends the flag.
LedgerRowWriter::LedgerRowWriter(Database& db, LedgerTable table)
    : m_insert(
          db.prepare(table == LedgerTable::Ledger
                         ? QStringLiteral("INSERT INTO Taccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, "
                                          "Fvouc, Fdesc, Fdebi, Fcred, Fdebicred, Fbala, Fname, Fisbeg) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         : QStringLiteral("INSERT INTO Ttemaccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, "
                                          "Fnumb, Fvouc, Fdesc, Fdebi, Fcred, Fdebicred, Fbala, Fname) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
    , m_withOpeningFlag(table == LedgerTable::Ledger) {}

void LedgerRowWriter::write(const LedgerRow& row) {
    // The order must match the column list of the insert; the opening flag, when present, goes
    // last.
    QVariantList values{textOrNull(row.accountNumber),
                        textOrNull(row.accountName),
                        row.year,
                        row.month,
                        valueOrNull(row.day),
                        textOrNull(row.number),
                        textOrNull(row.voucher),
                        textOrNull(row.description),
                        valueOrNull(row.debit),
                        valueOrNull(row.credit),
                        textOrNull(row.balance.direction),
                        valueOrNull(row.balance.amount),
                        textOrNull(row.counterpart)};
    if (m_withOpeningFlag)
        values << row.opening;
    // Reset before rebinding, so the one statement can run again for the next row.
    m_insert.reset();
    m_insert.bindAll(values).run();
}

StoredBalance storedBalanceAt(const Statement& st, int directionColumn, int amountColumn) {
    return {st.text(directionColumn), moneyAt(st, amountColumn)};
}
