// The state of the books as the system record holds it: whether they are started, the current
// accounting period and the first one. The period operations read it inside their transaction
// and write it there too, so the record and the ledger always change together.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Refusal.h"

#include <optional>

class Database;

struct BooksState {
    bool started = false;
    AccountingPeriod current;              // the zero period before the start
    std::optional<AccountingPeriod> first; // none before the start

    static BooksState read(Database& db);

    // Refuses unless the books are started and `expected` (the period the caller signed in to)
    // is still their current period: another program may have moved it meanwhile.
    Verdict requireCurrent(AccountingPeriod expected, const QString& notStartedMessage) const;

    // Records the start: the books are started, `first` is the first and the current period.
    static void recordStart(Database& db, AccountingPeriod first);
    // Moves the current period of started books.
    static void moveCurrent(Database& db, AccountingPeriod period);
};

namespace BooksMessages {
inline const QString PeriodChanged = QStringLiteral("系统提示：会计期间已经改变，请重新运行本系统！");
}
