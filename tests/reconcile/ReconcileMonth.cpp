/*
 * Puts one month of a bank account's bills into a test database and writes the bank's statement
 * for the same month, the data the reconciliation window tests work on.
 */
#include "ReconcileMonth.h"

#include "StatementFiles.h"
#include "support/TempDatabase.h"

void ReconcileMonth::addBook(TempDatabase& file) {
    // Two accounts, 1001 cash and 1002 the bank account; only 1002 gets bills.
    file.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
              "('1001', '现金', NULL, NULL, '现金'), "
              "('1002', '建行基本户', '建设银行', '43001234567890', '银行存款')");
    file.exec(
        "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fdebi, Fcred, Fdesc, Fname, Ftype, "
        "Fsettle, Fsettleno) VALUES "
        "('1002', '建行基本户', 'SK01', '2024-05-02', 50000, NULL, '货款', '华信贸易', '收款', NULL, NULL), "
        "('1002', '建行基本户', 'FK01', '2024-05-06', NULL, 20000, '工程款', '远大建设', '付款', '转账支票', "
        "'10203344'), "
        "('1002', '建行基本户', 'FK02', '2024-05-15', NULL, 3000, '材料款', '东方钢材', '付款', NULL, NULL), "
        "('1002', '建行基本户', 'FK03', '2024-05-16', NULL, 7000, '运费', '东方钢材', '付款', NULL, NULL), "
        "('1002', '建行基本户', 'SK02', '2024-05-20', 12000, NULL, '货款', '华信贸易', '收款', NULL, NULL)");
}

void ReconcileMonth::writeStatement(const QString& path) {
    // A bank title line precedes the header; the balance column runs 500.00, 300.00, 200.00,
    // 320.00, 315.00 as each line's amount applies. The file is written in the default GB18030.
    StatementFiles::write(path,
                          {"中国建设银行 账户明细",
                           "账户明细编号-交易流水号,交易时间,借方发生额（支取）,贷方发生额（收入）,余额,"
                           "对方户名,凭证号,摘要",
                           "1-01,2024-05-02 09:00:00,,500.00,500.00,华信贸易,,货款",
                           "1-02,2024-05-09 10:00:00,200.00,,300.00,远大建设,10203344,支票",
                           "1-03,2024-05-17 11:00:00,100.00,,200.00,东方钢材,,汇款",
                           "1-04,2024-05-28 08:00:00,,120.00,320.00,华信贸易,,货款",
                           "1-05,2024-05-31 08:00:00,5.00,,315.00,,,手续费"});
}
