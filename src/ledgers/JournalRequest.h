// What a journal is asked for: one account over a range of months of one year. The query dialog
// proposes it and checks it before the journal is built.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Refusal.h"

struct JournalRequest {
    int year = 0;
    int startMonth = 1;
    int endMonth = 1;
    QString accountNumber;
    QString accountName; // as the account lookup found it; empty for an unknown number

    // The current year from January to the current month.
    static JournalRequest proposed(AccountingPeriod current);
    // The dialog's checks in their order: the months, the account number, the account name.
    Verdict check() const;
};
