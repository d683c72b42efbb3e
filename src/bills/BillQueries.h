// The statements of the bill lists: the bills of an account from the period's first day on (of any
// date while the books are not started), and those of one day; a fresh list selects nothing.
// Values are bound, never spliced.
#pragma once

#include "books/BillKind.h"

#include <QDate>
#include <QVariantList>

struct BillQuery {
    QString sql;
    QVariantList params;
};

namespace BillQueries {
BillQuery none();
BillQuery fromPeriodStart(BillKind kind, const QString& account, const QDate& periodStart);
BillQuery onDay(BillKind kind, const QString& account, const QDate& day);
} // namespace BillQueries
