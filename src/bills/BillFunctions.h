// The bill writings of a bank form: the bill date in capital numerals, the amount without its
// decimal point, one amount box at a time, and the amount in English words.
#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>

QString yearOfBill(QDate date);  // 2008 → 贰零零捌
QString monthOfBill(QDate date); // March → 零叁, October → 零壹拾
QString dayOfBill(QDate date);   // 7 → 零柒, 20 → 零贰拾, 15 → 壹拾伍
QString dateOfBill(QDate date);  // 贰零零捌年零伍月零柒日
// 1,234.50 → 123450; 0.07 → 007; 0 → empty.
QString amountOfBill(Money amount);
// The n-th character from the right of the currency sign followed by amountOfBill(amount);
// empty beyond its length, for n below 1 and for a zero amount.
QString oneOfAmount(const QString& currencySign, Money amount, qint64 n);
// " ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR AND CENT FIFTY ONLY"; amounts of a thousand
// million or more, either sign, give "THE NUMBER IS TOO BIG!".
QString enAmountOfBill(Money amount);
