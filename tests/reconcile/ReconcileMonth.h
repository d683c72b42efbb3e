// A bank account's May for the reconciliation window and its logic: the bills of the books (not
// started, so every bill counts) and the bank's statement of the month as a file to import.
//   SK01 收 500.00 on 05-02   ↔ 1-01 the same day                  (automatic, by amount and date)
//   FK01 付 200.00 cheque     ↔ 1-02 with the cheque's number       (automatic, by settlement number)
//   FK02 付 30.00 + FK03 付 70.00 ↔ 1-03 one transfer of 100.00     (by hand, many bills to one line)
//   SK02 收 120.00 on 05-20   ~ 1-04 eight days later              (a suggestion only)
//   1-05 a fee of 5.00 the books have not entered yet
// Matched as above, the books' 320.00 less the fee agrees with the bank's 315.00.
#pragma once

#include <QStringList>

class TempDatabase;

namespace ReconcileMonth {
inline const char* Account = "1002";
// The account and the bills into the file.
void addBook(TempDatabase& file);
// Writes the statement into `path`, as the bank exports it.
void writeStatement(const QString& path);
} // namespace ReconcileMonth
