// What a transaction asks of the other seats on the same books. A file has one writer at a time and
// needs none of it; a server lets several seats work at once, and these keep their work apart.
#pragma once

// How a transaction reads: a Write transaction sees each row as committed when it reads it; a
// Snapshot sees the books as they were at its first statement, so a report's several statements
// agree with one another while other seats go on saving.
enum class TransactionKind { Write, Snapshot };

// The locks a transaction takes, each held until it ends; a seat asking for one that another seat
// holds the other way waits. Take one as the transaction's first statement and read what it guards
// after it.
enum class SeatLock {
    // The writes that check the period (saving, deleting and restoring bills): any number at once.
    BooksShared,
    // The work that moves the period (starting the books, a closing, its reversal): alone, so a bill
    // saved meanwhile either lands before it or finds the new period.
    BooksExclusive,
    // Numbering a new group of matches after the highest one.
    MatchGroups,
};
