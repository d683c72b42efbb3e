/*
 * Builds the cheque register's query from a filter and prints its rows as tab-separated text:
 * statement adds one bound condition per filter field that is set, and lines runs that query,
 * picks the printed columns by name and formats each row under a caption header.
 */
#include "cheques/ChequeListing.h"

#include "data/Database.h"
#include "data/Money.h"
#include "data/Statement.h"

namespace {
// The day of a cheque's current state: the void date for voided or lost, the done date for
// settled, the issue date for issued, the claim date for claimed; a blank cheque, or a state whose
// date is NULL, falls back to its book's purchase day.
const QString StateDay =
    QStringLiteral("coalesce(CASE c.Fstate WHEN '作废' THEN c.Fvoiddate WHEN '挂失' THEN c.Fvoiddate WHEN "
                   "'已报销' THEN c.Fdonedate "
                   "WHEN '已签发' THEN c.Fissuedate WHEN '已领用' THEN c.Fclaimdate END, b.Fdate)");

// The register's columns: the catalog's Tcheque fields, in the order the listing prints them.
const QStringList Columns{"Faccnumb", "Fkind",     "Fserial",  "Fstate",    "Fday",
                          "Fclaimer", "Fdept",     "Fpurpose", "Flimit",    "Fpayee",
                          "Famount",  "Fbillnumb", "Fstub",    "Fvoidnote", "Fuser"};
const QStringList Captions{"账户", "类型",     "支票号码", "状态",     "日期", "领用人", "部门",  "用途",
                           "限额", "收款单位", "金额",     "付款单号", "存根", "原因",   "经办人"};
} // namespace

std::pair<QString, QVariantList> ChequeListing::statement(const ChequeFilter& filter) {
    // WHERE 1 = 1 lets every filter below be appended as an AND clause without tracking which one
    // comes first.
    QString sql =
        QStringLiteral(
            "SELECT c.Fid, c.Faccnumb, c.Fkind, c.Fserial, c.Fstate, %1 AS Fday, b.Fdate AS Fbuydate, "
            "c.Fclaimdate, c.Fclaimer, c.Fdept, c.Fpurpose, c.Flimit, c.Fissuedate, c.Fpayee, "
            "c.Famount, c.Fbillnumb, c.Fdonedate, c.Fstub, c.Fvoiddate, c.Fvoidnote, c.Fuser "
            "FROM Tcheque c JOIN Tchequebook b ON b.Fid = c.Fbook WHERE 1 = 1")
            .arg(StateDay);
    QVariantList values;
    if (!filter.account.isEmpty()) {
        sql += QStringLiteral(" AND c.Faccnumb = ?");
        values << filter.account;
    }
    if (!filter.kind.isEmpty()) {
        sql += QStringLiteral(" AND c.Fkind = ?");
        values << filter.kind;
    }
    if (filter.state) {
        sql += QStringLiteral(" AND c.Fstate = ?");
        values << ChequeStates::text(*filter.state);
    }
    // The period compares the same state-day expression that fills Fday, so a cheque voided inside
    // the period counts there even when its book was bought earlier.
    if (filter.from.isValid()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(StateDay);
        values << filter.from;
    }
    if (filter.to.isValid()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(StateDay);
        values << filter.to;
    }
    sql += QStringLiteral(" ORDER BY c.Faccnumb, c.Fkind, c.Fserial");
    return {sql, values};
}

QStringList ChequeListing::lines(Database& db, const ChequeFilter& filter) {
    const auto [sql, values] = statement(filter);
    Statement st = db.prepare(sql);
    st.bindAll(values);
    // Result positions of the printed columns, in Columns' order; selected fields not in Columns,
    // such as Fid or Fbuydate, are left out.
    QList<int> columns;
    for (const QString& name : Columns)
        for (int c = 0; c < st.columnCount(); ++c)
            if (st.columnName(c) == name)
                columns << c;
    QStringList out{Captions.join(u'\t')};
    while (st.step()) {
        QStringList cells;
        for (const int c : columns) {
            const QString name = st.columnName(c);
            // NULL prints as an empty cell; the limit and amount are stored in cents and printed
            // as money.
            if (st.isNull(c))
                cells << QString();
            else if (name == QLatin1String("Flimit") || name == QLatin1String("Famount"))
                cells << Money::fromCents(st.integer(c)).toDisplayString();
            else
                cells << st.text(c);
        }
        out << cells.join(u'\t');
    }
    return out;
}
