// A voucher as the accountant's ledger program takes it: day, word and number (which together
// name it within a month), the count of bills behind it, and its lines, each on one side.
#pragma once

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct VoucherLine {
    QString summary; // 摘要
    QString code;    // 科目代码
    QString name;    // 科目名称
    Money debit;     // one of debit and credit is the line's amount, the other zero
    Money credit;
    QString auxiliary; // the client or vendor kept as 辅助核算 of a 往来科目; empty otherwise
};

struct Voucher {
    QDate date;
    QString word; // 记, 收, 付 or 转
    int number = 0;
    int attachments = 0; // 附单据数: the bills behind it
    QList<VoucherLine> lines;
    QList<qint64> billKeys; // the bills it books, with a transfer's receiving side

    QString summary() const { return lines.isEmpty() ? QString() : lines.first().summary; }
    // What the bills' Fvouc holds: "记-12".
    QString reference() const { return word + u'-' + QString::number(number); }
    Money debitTotal() const;
    Money creditTotal() const;
};

// One voucher per bill, or one per account and day.
enum class VoucherGrouping { PerBill, PerAccountDay };
// A single word 记 for all, or 收 for receipts and 付 for payments and transfers.
enum class VoucherWords { Single, ByKind };

namespace VoucherTexts {
inline const QString Single = QStringLiteral("记");
inline const QString Receipt = QStringLiteral("收");
inline const QString Payment = QStringLiteral("付");
// The words in the order their vouchers are numbered and listed.
inline QStringList words(VoucherWords words) {
    return words == VoucherWords::Single ? QStringList{Single} : QStringList{Receipt, Payment};
}
// As a hand-over stores its choices.
inline QString groupingText(VoucherGrouping g) {
    return g == VoucherGrouping::PerBill ? QStringLiteral("每单") : QStringLiteral("每日");
}
inline QString wordsText(VoucherWords w) {
    return w == VoucherWords::Single ? QStringLiteral("记") : QStringLiteral("收付转");
}
} // namespace VoucherTexts
