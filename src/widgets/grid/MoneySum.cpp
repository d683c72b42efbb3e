/*
 * Adds a money column over given rows and turns the result into text in one of three SumFormats,
 * showing an overflow as a placeholder.
 */
#include "widgets/grid/MoneySum.h"

#include "widgets/grid/GridColumn.h"

static QString trimmed(Money sum) {
    if (sum.isZero())
        return {};
    QString text = sum.toDisplayString();
    // For example, 1,234.50 loses its last zero, and 12.00 loses both zeros and then the point,
    // giving 12.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // The pattern has no forced digit before the point: 0.50 is ".5".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

std::optional<Money> sumColumn(const QAbstractItemModel& source, const QList<int>& rows,
                               const GridColumn& column) {
    Money sum;
    try {
        for (int row : rows) {
            const QVariant value = cellValue(source, row, column);
            // Invalid cells and cells that cannot convert to Money are skipped, so they add
            // nothing.
            if (value.isValid() && value.canConvert<Money>())
                sum += value.value<Money>();
        }
    } catch (const MoneyOverflow&) {
        // An overflow at any row abandons the whole sum.
        return std::nullopt;
    }
    return sum;
}

QString formatSum(const std::optional<Money>& sum, SumFormat format) {
    if (!sum)
        return QStringLiteral("#####");
    switch (format) {
    case SumFormat::Display:
        return sum->toDisplayString();
    case SumFormat::Trimmed:
        return trimmed(*sum);
    case SumFormat::Plain:
        break;
    }
    return sum->toPlainString();
}
