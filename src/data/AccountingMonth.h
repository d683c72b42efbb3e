// An accounting month runs from its first to its last calendar day; February follows the
// Gregorian leap-year rule.
#pragma once

#include <QDate>

namespace AccountingMonth {
bool isLeapYear(int year);
int lastDayOfMonth(int year, int month);
QDate firstDay(int year, int month);
QDate lastDay(int year, int month);
} // namespace AccountingMonth
