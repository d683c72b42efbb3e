// One row of the ledger detail or of the journal built from it, and the writer that appends such
// rows through one prepared statement, however many rows an operation writes.
#pragma once

#include "books/StoredBalance.h"
#include "data/Statement.h"

#include <optional>

class Database;

struct LedgerRow {
    QString accountNumber;
    QString accountName;
    int year = 0;
    int month = 0;
    std::optional<int> day; // bill rows only
    QString number;         // the bill's number; empty texts are written as null
    QString voucher;
    QString description;
    std::optional<Money> debit;
    std::optional<Money> credit;
    StoredBalance balance;
    QString counterpart;
    bool opening = false; // `Fisbeg`; the journal table has no such column

    friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

// The two tables that hold ledger rows.
enum class LedgerTable { Ledger, Journal }; // Taccdet, Ttemaccdet

class LedgerRowWriter {
public:
    LedgerRowWriter(Database& db, LedgerTable table);
    void write(const LedgerRow& row);

private:
    Statement m_insert;
    bool m_withOpeningFlag;
};

// An amount column: none when null.
std::optional<Money> moneyAt(const Statement& st, int column);
// The balance a ledger row stores, from its direction and amount columns (`Fdebicred`, `Fbala`).
StoredBalance storedBalanceAt(const Statement& st, int directionColumn, int amountColumn);
