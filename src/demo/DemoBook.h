// A generated book for trying the program and measuring it on years of books: the organization,
// cash and bank accounts, clients and vendors, descriptions, opening balances and bills over a
// run of months. Every month but the last is closed through the program's own month-end
// closing, so the ledger is what the program itself writes; the same seed gives the same book.
#pragma once

#include "books/AccountingPeriod.h"

#include <QString>

#include <functional>

class Database;

struct DemoBookSize {
    int accounts = 50;  // four in five are bank accounts, the rest cash
    int parties = 4000; // clients and vendors together, three clients to two vendors
    int bills = 200000;
    int months = 60;
    quint32 seed = 1;
};

namespace DemoBook {
// The book's last month, left open as the current period.
inline constexpr AccountingPeriod LastPeriod{2026, 12};

// Why a book of these sizes cannot be made; empty when it can.
QString refusal(const DemoBookSize& size);
// The first period of a book of `months` months ending in LastPeriod.
AccountingPeriod firstPeriod(int months);

using Progress = std::function<void(AccountingPeriod written, int done, int months)>;
// Writes the book into a delivered database whose books are not started yet.
void write(Database& db, const DemoBookSize& size, const Progress& progress = {});
} // namespace DemoBook
