#include "VoucherBook.h"

#include "data/Statement.h"

void VoucherBook::setUp(const TempDatabase& t) {
    t.exec(QStringLiteral(
        "INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES ('1001', '库存现金', '借', 1), "
        "('1002', '银行存款', '借', 0), ('1002.01', '银行存款-工行', '借', 1), ('1122', '应收账款', '借', "
        "1), "
        "('2202', '应付账款', '贷', 1), ('6602', '管理费用', '借', 1)"));
    t.exec(QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Ftype, Fbank, Facco, Fsubject) VALUES "
                          "('01', '现金', '现金', NULL, NULL, '1001'), "
                          "('02', '工行', '银行存款', '工商银行', '6222001', '1002.01')"));
    t.exec(QStringLiteral("INSERT INTO Tclient (Fnumb, Fname, Fsubject) VALUES ('C1', '华兴商贸', '1122')"));
    t.exec(QStringLiteral("INSERT INTO Tvender (Fnumb, Fname, Fsubject) VALUES ('V1', '远达文具', '2202')"));
    t.exec(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname, Fsubject) VALUES ('01', '收货款', NULL), "
                          "('02', '办公用品', '6602')"));
    t.exec(QStringLiteral(
        "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fdebi, Fcred, Fname, "
        "Ftype, "
        "Fsubject) VALUES "
        "('01', '现金', 'S1', '手-1', '收货款', '2024-03-05', 12000, NULL, '华兴商贸', '收款', NULL), "
        "('02', '工行', 'F1', NULL, '办公用品', '2024-03-06', NULL, 8050, '远达文具', '付款', NULL), "
        "('01', '现金', 'F2', NULL, '存现', '2024-03-07', NULL, 50000, NULL, '付款', '1002.01'), "
        "('02', '工行', 'S2', NULL, '存现', '2024-03-07', 50000, NULL, NULL, '收款', '1001'), "
        "('01', '现金', 'S3', NULL, '收货款', '2024-04-01', 3000, NULL, '华兴商贸', '收款', NULL)"));
}

QStringList VoucherBook::marks(const TempDatabase& t) {
    auto db = t.open();
    Statement st =
        db->prepare(QStringLiteral("SELECT Fnumb || ':' || coalesce(Fvouc, '-') || ':' || "
                                   "coalesce(CAST(Fbatch AS TEXT), '-') FROM Trecpaybill ORDER BY Fnumb"));
    QStringList marks;
    while (st.step())
        marks << st.text(0);
    return marks;
}
