/*
 * Calendar helpers for an accounting month: the first and last day, using a days-per-month switch
 * with the Gregorian leap rule for February.
 */
#include "data/AccountingMonth.h"

bool AccountingMonth::isLeapYear(int year) {
    // 2024 is a leap year (divisible by 4, not by 100), 1900 is not (divisible by 100, not by
    // 400), and 2000 is (divisible by 400).
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int AccountingMonth::lastDayOfMonth(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    // Every month other than 2, 4, 6, 9 and 11 gets 31, including numbers outside 1 to 12; QDate
    // then builds an invalid date for those.
    default:
        return 31;
    }
}

QDate AccountingMonth::firstDay(int year, int month) {
    return QDate(year, month, 1);
}

QDate AccountingMonth::lastDay(int year, int month) {
    return QDate(year, month, lastDayOfMonth(year, month));
}
