/*
 * Turns each typed sheet value into a cell that both the .xls and .xlsx writers use: the value's
 * own type picks empty, text or number, and the column supplies the number style. Texts go through
 * cellText for the length and character limits, money through its decimal digits, and dates
 * through the spreadsheet day count. Text is the fallback wherever a number would be wrong.
 */
#include "export/SheetCell.h"

#include "data/Money.h"

#include <charconv>

namespace {

// Integers beyond 2^53 are not exact as IEEE values; they go out as text so no digit is lost.
constexpr qint64 MaxExactInteger = qint64(1) << 53;

SheetCell textCell(const QString& text) {
    SheetCell cell;
    cell.type = SheetCell::Type::Text;
    cell.text = cellText(text);
    return cell;
}

SheetCell numberCell(double number, NumberStyle style) {
    SheetCell cell;
    cell.type = SheetCell::Type::Number;
    cell.style = style;
    cell.number = number;
    return cell;
}

SheetCell emptyCell(const SheetColumn& column) {
    SheetCell cell;
    cell.style = columnNumberStyle(column);
    return cell;
}

} // namespace

QString cellText(const QString& text) {
    QString cut = text.left(MaxCellTextLength);
    // Dropping a high surrogate that the cut left last keeps a pair from being split: at 32767
    // units with the last one the first half of a pair, 32766 remain.
    if (cut.size() == MaxCellTextLength && cut.back().isHighSurrogate())
        cut.chop(1);
    // Characters no spreadsheet file can carry become the replacement character.
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QChar c = cut.at(i);
        // A well-formed pair is stepped over whole; a lone half of either kind, or U+FFFE or
        // U+FFFF, is replaced.
        const bool pairStart = c.isHighSurrogate() && i + 1 < cut.size() && cut.at(i + 1).isLowSurrogate();
        if (pairStart)
            ++i;
        else if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            cut[i] = QChar::ReplacementCharacter;
    }
    return cut;
}

NumberStyle columnNumberStyle(const SheetColumn& column) {
    switch (column.kind) {
    case FieldKind::Money:
        return column.formatted ? NumberStyle::Money : NumberStyle::Decimal;
    case FieldKind::Date:
        return NumberStyle::Date;
    case FieldKind::Text:
    case FieldKind::Integer:
    case FieldKind::Boolean:
        break;
    }
    return NumberStyle::General;
}

double moneyCellValue(Money amount) {
    const QByteArray digits = amount.toPlainString().toLatin1();
    double value = 0;
    // A plain amount such as "-1234.50" parses to -1234.5; if parsing fails, the value stays 0.
    std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    return value;
}

std::optional<double> dateSerial(QDate date) {
    static const QDate first(1900, 3, 1);
    static const QDate last(9999, 12, 31);
    if (!date.isValid() || date < first || date > last)
        return std::nullopt;
    // Example: 1900-03-01 is 61 days after 1899-12-30, which is the serial spreadsheets show for
    // that date.
    return double(QDate(1899, 12, 30).daysTo(date));
}

SheetCell sheetCell(const QVariant& value, const SheetColumn& column) {
    if (!value.isValid() || value.isNull())
        return emptyCell(column);
    // The value's own type decides, so a source that disagrees with its column loses nothing.
    const int type = value.typeId();
    // Money is a registered type whose id is known only at run time, so it is tested before the
    // switch over fixed ids.
    if (type == qMetaTypeId<Money>()) {
        const NumberStyle style = column.formatted ? NumberStyle::Money : NumberStyle::Decimal;
        return numberCell(moneyCellValue(value.value<Money>()), style);
    }
    switch (type) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (const auto serial = dateSerial(date))
            return numberCell(*serial, NumberStyle::Date);
        return textCell(date.toString(QStringLiteral("yyyy-MM-dd")));
    }
    case QMetaType::Bool:
        return textCell(value.toBool() ? QStringLiteral("是") : QStringLiteral("否"));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        const qint64 number = value.toLongLong();
        // 2^53 itself still goes out as a number; 2^53 + 1 becomes the text "9007199254740993".
        if (number > MaxExactInteger || number < -MaxExactInteger)
            return textCell(QString::number(number));
        return numberCell(double(number), NumberStyle::General);
    }
    default: {
        const QString text = value.toString();
        if (text.isEmpty())
            return emptyCell(column);
        return textCell(text);
    }
    }
}
