// Books as the closing leaves them, for tests that read the ledger: two accounts started for
// November 2023, November and December closed (the December closing carrying 1002's balance
// into 2024), January 2024 closed; the bills behind the rows and counters at their last numbers.
//
//   Fid  account  period   row                      balance
//    1   1001     2023-10  期初余额                 借 1,000.00
//    2   1002     2023-10  期初余额 (as typed)      借 -50.00
//    3   1001     2023-11  receipt SK1001  200.00   借 1,200.00
//    4   1001     2023-11  payment FK1001 1500.00   贷 300.00
//    5   1001     2023-11  本月合计                 贷 300.00
//    6   1002     2023-11  receipt SK1002 50.00, described "本月合计"   平
//    7   1002     2023-11  本月合计                 平
//    8   1001     2023-12  receipt SK1003  300.00   平
//    9   1001     2023-12  本月合计                 平
//   10   1002     2023-12  payment FK1002   10.00   贷 10.00
//   11   1002     2023-12  本月合计                 贷 10.00
//   12   1002     2024-01  期初余额 (carried)       贷 10.00
//   13   1001     2024-01  receipt SK1004    5.00   借 5.00
//   14   1001     2024-01  本月合计                 借 5.00
//   15   1002     2024-01  receipt SK1005   10.00   平
//   16   1002     2024-01  本月合计                 平
#pragma once

class Database;

// Both write through the one connection given, in one transaction.
namespace SampleBooks {
void write(Database& db);
// Receipts SK1001.. on account 1001, added in one statement, for tests that need a large file.
void addReceipts(Database& db, int count);
} // namespace SampleBooks
