#include "masterdata/LookupRules.h"

#include "data/Dialect.h"

namespace {
// A directory whose box searches one field by its button and another when the focus leaves.
struct Directory {
    const char* dataset;
    const char* table;
    const char* order;
    const char* buttonField;
    const char* leaveField;
};

constexpr Directory Clients{"Tclientsel", "Tclient", "Fprov, Fcity, Fnumb", "Fname", "Fnumb"};
constexpr Directory Venders{"Tvendersel", "Tvender", "Fprov, Fcity, Fnumb", "Fname", "Fnumb"};
constexpr Directory Descriptions{"Tdesc", "Tdesc", "Fnumb, Fname", "Fnumb", "Fnumb"};

std::optional<LookupQuery> query(const Dialect& dialect, const Directory& d, LookupTrigger trigger,
                                 const QString& text) {
    const QString dataset = QString::fromLatin1(d.dataset);
    const QString from = QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(d.table));
    const QString order = QStringLiteral(" ORDER BY %1").arg(QString::fromLatin1(d.order));
    if (text.isEmpty()) {
        if (trigger == LookupTrigger::FocusLeft)
            return std::nullopt;
        return LookupQuery{dataset, from + order, {}};
    }
    const char* field = trigger == LookupTrigger::Button ? d.buttonField : d.leaveField;
    // The typed text is a value, bound as such; a % or _ in it is only text.
    return LookupQuery{dataset,
                       from + QStringLiteral(" WHERE ") +
                           dialect.containsPattern(QString::fromLatin1(field)) + order,
                       {Dialect::likeArgument(text)}};
}
} // namespace

std::optional<LookupQuery> LookupRules::clients(const Dialect& dialect, LookupTrigger trigger,
                                                const QString& text) {
    return query(dialect, Clients, trigger, text);
}

std::optional<LookupQuery> LookupRules::venders(const Dialect& dialect, LookupTrigger trigger,
                                                const QString& text) {
    return query(dialect, Venders, trigger, text);
}

std::optional<LookupQuery> LookupRules::descriptions(const Dialect& dialect, LookupTrigger trigger,
                                                     const QString& text) {
    return query(dialect, Descriptions, trigger, text);
}

LookupQuery LookupRules::accounts() {
    return {QStringLiteral("Taccsel"), QStringLiteral("SELECT * FROM Taccount ORDER BY Fnumb"), {}};
}

LookupQuery LookupRules::otherBanks(const QString& accountNumber) {
    return {QStringLiteral("Trecbank"),
            QStringLiteral("SELECT Fnumb, Fbank, Facco FROM Taccount WHERE Fnumb <> ? AND Fbank IS NOT NULL"),
            {accountNumber}};
}

LeaveOutcome LookupRules::afterLeaving(int matches) {
    if (matches == 0)
        return LeaveOutcome::KeepText;
    return matches == 1 ? LeaveOutcome::TakeTheOnly : LeaveOutcome::ShowPick;
}
