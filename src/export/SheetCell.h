// One value of a sheet as a spreadsheet cell: empty, a text, or a number with the format that
// shows it. The .xls and .xlsx writers both write cells from this, so they agree on content.
#pragma once

#include "export/SheetSource.h"

#include <QDate>

#include <optional>

class Money;

enum class NumberStyle {
    General,
    Money,   // "#,###,###,###,###,##0.00"
    Decimal, // "0.00": money without the display format
    Date,    // "yyyy-mm-dd"
};

struct SheetCell {
    enum class Type { Empty, Text, Number };
    Type type = Type::Empty;
    NumberStyle style = NumberStyle::General; // also for an empty cell, so a typed-in value shows right
    QString text;
    double number = 0;
};

// The longest text a spreadsheet cell holds; longer texts are cut there.
inline constexpr int MaxCellTextLength = 32767;

// The money display format, as both spreadsheet formats spell it.
inline constexpr const char* MoneyNumberFormat = "#,###,###,###,###,##0.00";
inline constexpr const char* DecimalNumberFormat = "0.00";
inline constexpr const char* DateNumberFormat = "yyyy-mm-dd";

NumberStyle columnNumberStyle(const SheetColumn& column);
SheetCell sheetCell(const QVariant& value, const SheetColumn& column);
// The text as a cell holds it: cut to the length a cell takes, with non-characters and
// unpaired surrogates replaced.
QString cellText(const QString& text);

// The IEEE value nearest to the amount, rounded once from its decimal digits.
double moneyCellValue(Money amount);
// Days since 1899-12-30 as spreadsheets count them; none outside 1900-03-01 .. 9999-12-31,
// where the two programs' calendars disagree or end.
std::optional<double> dateSerial(QDate date);
