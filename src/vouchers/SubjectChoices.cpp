#include "vouchers/SubjectChoices.h"

namespace {
// The chart's leaf subjects, or the codes of the bills while there is no chart; each with how many
// bills name it.
const QString Offered = QStringLiteral(
    "WITH used AS (SELECT Fsubject AS code, count(*) AS uses FROM Trecpaybill WHERE Fsubject IS NOT NULL "
    "GROUP BY Fsubject), "
    "offered AS (SELECT Fcode, Fname, Fdirection, Fleaf FROM Tsubject WHERE Fleaf = 1 "
    "UNION ALL SELECT code, NULL, NULL, 1 FROM used WHERE NOT EXISTS (SELECT 1 FROM Tsubject)) "
    "SELECT o.Fcode, o.Fname, o.Fdirection, o.Fleaf, coalesce(u.uses, 0) AS Fuses "
    "FROM offered o LEFT JOIN used u ON u.code = o.Fcode");
} // namespace

std::optional<SubjectChoiceQuery> SubjectChoices::query(LookupTrigger trigger, const QString& text) {
    const QString dataset = QStringLiteral("Tsubject");
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        if (trigger == LookupTrigger::FocusLeft)
            return std::nullopt;
        return SubjectChoiceQuery{dataset, Offered + QStringLiteral(" ORDER BY Fuses DESC, o.Fcode"), {}};
    }
    // The typed text is a value, bound as such; its own % and _ still act as wildcards.
    return SubjectChoiceQuery{
        dataset,
        Offered + QStringLiteral(" WHERE o.Fcode LIKE ?1 || '%' OR o.Fname LIKE '%' || ?1 || '%' "
                                 "ORDER BY o.Fcode = ?1 DESC, Fuses DESC, o.Fcode"),
        {typed}};
}
