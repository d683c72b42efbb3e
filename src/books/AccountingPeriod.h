// An accounting period: one month of one year, the unit the books are started, closed and
// reported in.
#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <optional>

struct SignInContext;
struct SystemRecord;

struct AccountingPeriod {
    int year = 0;
    int month = 0;

    // The period current at sign-in, as the session holds it (the zero period before sign-in).
    // The sign-in context sits in data/ below the books' words, so the words offer the reading.
    static AccountingPeriod current(const SignInContext& signedIn);
    // The period the system record holds as current now; the zero period when it holds none.
    static AccountingPeriod current(const SystemRecord& record);
    // The period a day falls in.
    static AccountingPeriod containing(QDate day) { return {day.year(), day.month()}; }

    // A real month of a year the system record can hold; the zero period means "none yet".
    bool isValid() const { return year >= 1 && year <= 9999 && month >= 1 && month <= 12; }
    AccountingPeriod next() const;
    AccountingPeriod previous() const;
    QDate firstDay() const;
    QDate lastDay() const;
    // Where the opening rows of books started in this period sit: the month before, or
    // January itself for a start in January (there is no month 0).
    int openingRowMonth() const { return month == 1 ? 1 : month - 1; }

    // "2024-03"
    QString toString() const;
    // Reads "YYYY-MM" with a month of 1 to 12; none for anything else.
    static std::optional<AccountingPeriod> parse(const QString& text);

    friend bool operator==(const AccountingPeriod&, const AccountingPeriod&) = default;
    friend auto operator<=>(const AccountingPeriod&, const AccountingPeriod&) = default;
};
