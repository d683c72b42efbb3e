/*
 * Holds the system record against Taccdet through count queries. Without a started record, any row
 * with a period or an opening flag is a contradiction. With one, the current period must be a real
 * month whose start and end dates bound it exactly. No row may sit in or after that period except
 * January's opening rows, and no row may come before the first period's opening month. Each check
 * that later checks depend on stops the run early when its value is unusable.
 */
#include "checks/SystemRecordCheck.h"

#include "data/AccountingMonth.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/SystemRecord.h"

namespace {
// A ledger row's period as one number, months counted from year 0.
const QString RowMonth = QStringLiteral("(Fyea * 12 + Fmon - 1)");

// Appends the condition as given and binds params in order. The result of step() is not checked,
// because count(*) always yields one row.
int ledgerCount(Database& db, const QString& condition, const QVariantList& params = {}) {
    Statement st = db.prepare(QStringLiteral("SELECT count(*) FROM Taccdet WHERE ") + condition);
    st.bindAll(params);
    st.step();
    return int(st.integer(0));
}

QString monthText(int year, int month) {
    return QStringLiteral("%1年%2月").arg(QString::number(year), QString::number(month));
}

// The started record's periods against the rows: nothing closed from the current period on,
// nothing before the first period's opening rows, no opening row left without a period.
void checkPeriods(Database& db, const SystemRecord& record, QStringList& problems) {
    const int year = *record.year;
    const int month = *record.month;
    // Uses the same numbering as RowMonth. For example, March 2024 gives 2024*12+3−1 = 24290,
    // matching a row with Fyea 2024 and Fmon 3.
    const int current = year * 12 + month - 1;
    const QDate start = AccountingMonth::firstDay(year, month);
    const QDate end = AccountingMonth::lastDay(year, month);
    if (record.startDate != start || record.endDate != end)
        problems << QStringLiteral("当前会计期间为%1，而起止日期记为%2至%3")
                        .arg(monthText(year, month), record.startDate.toString(Qt::ISODate),
                             record.endDate.toString(Qt::ISODate));
    // January's opening rows sit in January itself: carried by December's closing or put there by
    // a start in January.
    if (const int later = ledgerCount(db,
                                      RowMonth + QStringLiteral(" >= ?1 AND NOT (Fisbeg = 1 AND Fyea = ?2 "
                                                                "AND Fmon = 1 AND ?3 = 1 AND "
                                                                "Fyea * 12 + Fmon - 1 = ?1)"),
                                      {current, year, month});
        later > 0)
        problems << QStringLiteral("日记账有 %1 条当前会计期间（%2）或以后的记录，而这些月份尚未结账")
                        .arg(QString::number(later), monthText(year, month));
    // Counts opening rows too: once the books are started, every row must have its period.
    if (const int unplaced = ledgerCount(db, QStringLiteral("Fyea IS NULL OR Fmon IS NULL")); unplaced > 0)
        problems << QStringLiteral("账簿已启用，而日记账有 %1 条没有会计期间的记录").arg(unplaced);

    // The checks below all rest on the first period, so they stop here without it.
    if (!record.firstDay.isValid()) {
        problems << QStringLiteral("没有记录第一个会计期间");
        return;
    }
    // For example, a first day of 2024-04-01 gives 24291.
    const int first = record.firstDay.year() * 12 + record.firstDay.month() - 1;
    if (record.firstDay.day() != 1)
        problems
            << QStringLiteral("第一个会计期间的首日%1不是月初").arg(record.firstDay.toString(Qt::ISODate));
    // With the first period after the current one, the earlier-rows count would test a meaningless
    // range, so the check ends here.
    if (first > current) {
        problems << QStringLiteral("第一个会计期间（%1）晚于当前会计期间（%2）")
                        .arg(monthText(record.firstDay.year(), record.firstDay.month()),
                             monthText(year, month));
        return;
    }
    // The start's opening rows sit in the month before the first period, or in it for January.
    const int openingAt = record.firstDay.month() == 1 ? first : first - 1;
    if (const int earlier = ledgerCount(
            db, RowMonth + QStringLiteral(" < ?1 OR (Fisbeg = 0 AND ") + RowMonth + QStringLiteral(" < ?2)"),
            {openingAt, first});
        earlier > 0)
        problems << QStringLiteral("日记账有 %1 条早于第一个会计期间（%2）的记录")
                        .arg(QString::number(earlier),
                             monthText(record.firstDay.year(), record.firstDay.month()));
}
} // namespace

QStringList systemRecordProblems(Database& db) {
    QStringList problems;
    const SystemRecord record = SystemRecord::read(db);
    // A missing record and an unstarted one are judged alike: any row carrying a period or an
    // opening flag contradicts it.
    if (!record.exists || !record.started) {
        const int booked =
            ledgerCount(db, QStringLiteral("Fyea IS NOT NULL OR Fmon IS NOT NULL OR Fisbeg = 1"));
        if (booked > 0)
            problems << (record.exists ? QStringLiteral("记为账簿尚未启用，而日记账已有 %1 条记账记录")
                                       : QStringLiteral("没有系统记录，而日记账已有 %1 条记账记录"))
                            .arg(booked);
        return problems;
    }
    // Only years 1 to 9999 and months 1 to 12 pass; checkPeriods() dereferences both without
    // checking them again.
    const bool realMonth = record.year && record.month && *record.year >= 1 && *record.year <= 9999 &&
                           *record.month >= 1 && *record.month <= 12;
    if (!realMonth) {
        problems << QStringLiteral("账簿已启用，而当前会计期间无效");
        return problems;
    }
    checkPeriods(db, record, problems);
    return problems;
}
