// The system record (Tsystem) as the file holds it now: whether the books are started, the current
// accounting period with its first and last day, and the first day of the first period. Whatever
// decides on it reads it inside the transaction that acts, so another program's change is seen.
#pragma once

#include <QDate>

#include <optional>

class Database;

struct SystemRecord {
    bool exists = false;
    bool started = false;
    std::optional<int> year; // the current period, as stored
    std::optional<int> month;
    QDate startDate; // Faccsdate; invalid when null
    QDate endDate;
    QDate firstDay; // Fbegdate: the first day of the first period; invalid when null

    static SystemRecord read(Database& db);

    // The first day of the current period when the books are started and their period is a
    // real month; invalid otherwise. Bills dated before it belong to closed months.
    QDate openFrom() const;
};
