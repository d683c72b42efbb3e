// A number of a spreadsheet cell as the text the readers give: a day (with its time of
// day where it has one) when the cell's number format shows a date or a time, else its decimal
// digits. Amounts come to the cent from the decimal text, so a stored 0.30000000000000004 reads as
// 0.30 and a large amount keeps every digit the number holds.
#pragma once

#include <QString>

namespace CellNumbers {
// Whether a number format shows a date or a time: a built-in format by its id (codes below 164),
// else by its code ("yyyy-mm-dd", "yyyy\"年\"m\"月\"d\"日\"", "h:mm:ss").
bool isDateFormat(int id, const QString& code);
// The text of the value: "2024-05-03", "2024-05-03 10:21:07" or "10:21:07" for a date-formatted
// cell (days since 1899-12-30, or since 1904-01-01 in a workbook that counts from 1904), "1500" for
// a whole number, "1234.57" for any other. A date beyond the calendar reads as a number.
QString text(double value, bool dateFormatted, bool from1904 = false);
} // namespace CellNumbers
