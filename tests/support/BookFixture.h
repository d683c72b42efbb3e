// A small book on a fresh database for the period and ledger tests: accounts, opening balances,
// bills, the system record, and the ledger tables read back as one line per row.
#pragma once

#include "data/Database.h"

#include <QDate>
#include <QStringList>

#include <memory>

class TempDatabase;

class BookFixture {
public:
    explicit BookFixture(const TempDatabase& t);
    Database& db() { return *m_db; }

    // A cash account unless the type says "银行存款".
    void addAccount(const QString& number, const QString& name, const QString& type = "现金");
    // An opening balance as entered before the start: "借" or "贷" and an amount like "1,200.50".
    void addOpening(const QString& account, const QString& direction, const QString& amount);
    // A bill of the account, numbered in entry order; the description may be empty (null).
    void receipt(const QString& account, QDate date, const QString& amount,
                 const QString& description = "收入");
    void payment(const QString& account, QDate date, const QString& amount,
                 const QString& description = "支出");
    // A ledger row written straight into Taccdet: "借"/"贷"/"平" and an amount, for the closed
    // history of a test.
    void addLedgerRow(const QString& account, int year, int month, const QString& description,
                      const QString& direction, const QString& amount, bool opening = false);

    // "account year-month day description debit credit direction balance [期初]" per row, in
    // the ledger order; amounts as "1234.50", empty columns as "-".
    QStringList ledger() const;
    // The journal work table, the same way without the opening flag.
    QStringList journal() const;
    // "account opening receipts payments closing" per row of Taccbal, in account order.
    QStringList fundReport() const;
    // "year-month sdate edate started first" of the system record.
    QString system() const;
    int count(const QString& table) const;

private:
    void bill(const QString& type, const QString& account, QDate date, const QString& amount,
              const QString& description);
    QStringList rows(const QString& sql, bool withOpeningFlag) const;

    std::unique_ptr<Database> m_db;
    int m_billNumber = 0;
};
