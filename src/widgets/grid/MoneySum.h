// Sums of money columns for group rows and the footer, and the formats a window can show them in.
#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>

#include <optional>

class QAbstractItemModel;
struct GridColumn;

enum class SumFormat {
    Display, // "#,###,###,###,###,##0.00": 1,234.50 and 0.00
    Trimmed, // "#,###,###,###,###,###.##": 1,234.5, .5, and nothing for zero
    Plain,   // 1234.50, as a money column without the display format
};

// The sum of the column over the rows; null cells count as zero. Empty when the sum leaves the
// range of Money, so a grid can show that instead of a wrong figure.
std::optional<Money> sumColumn(const QAbstractItemModel& source, const QList<int>& rows,
                               const GridColumn& column);

// The text of a sum; "#####" for a sum out of range.
QString formatSum(const std::optional<Money>& sum, SumFormat format);
