/*
 * Holds one reconciling session: the chosen account and cut-off, a supplier of the author for each
 * write, and the suggestions the cashier has refused. Each action passes the same account and day
 * on to ReconcileItems, StatementImport, MatchStore, Matching or BankReconciliations, so choose
 * must be called before the rest. Refusals live only in this object and are dropped when another
 * account is chosen.
 */
#include "reconcile/ReconcileDesk.h"

#include "reconcile/Matching.h"
#include "reconcile/StatementFile.h"

#include <QFileInfo>

// Requires the same shapes and equal sums that matchByHand checks, and no item already matched.
// One line with two bills of equal sum passes; two lines with two bills does not.
bool SelectionSums::canMatch() const {
    const bool shape = lineCount > 0 && billCount > 0 && (lineCount == 1 || billCount == 1);
    return shape && !onMatched && lines == bills;
}

ReconcileDesk::ReconcileDesk(Database& db, std::function<MatchAuthor()> author)
    : m_db(db)
    , m_author(std::move(author)) {}

// Adds up each side's change() and marks onMatched if any selected item is matched already.
SelectionSums ReconcileDesk::sums(const QList<ReconcileItem>& lines, const QList<ReconcileItem>& bills) {
    SelectionSums s;
    for (const ReconcileItem& line : lines) {
        s.lines += line.change();
        s.onMatched = s.onMatched || line.matched();
    }
    for (const ReconcileItem& bill : bills) {
        s.bills += bill.change();
        s.onMatched = s.onMatched || bill.matched();
    }
    s.lineCount = int(lines.size());
    s.billCount = int(bills.size());
    return s;
}

void ReconcileDesk::choose(const QString& account, const QDate& cutOff) {
    // Refusals are cleared only when the account changes; a new cut-off keeps them.
    if (account != m_account)
        m_refused.clear();
    m_account = account;
    m_cutOff = cutOff;
}

QList<ReconcileItem> ReconcileDesk::lines(bool withMatched) const {
    return ReconcileItems::lines(m_db, m_account, m_cutOff, withMatched);
}

QList<ReconcileItem> ReconcileDesk::bills(bool withMatched) const {
    return ReconcileItems::bills(m_db, m_account, m_cutOff, withMatched);
}

StatementImportResult ReconcileDesk::importStatement(const QString& path) {
    // The import is recorded with the file's name only, not its full path.
    return importRows(QFileInfo(path).fileName(), StatementFile::cells(path));
}

bool ReconcileDesk::recognises(const QList<QStringList>& rows) const {
    return StatementImport::header(m_db, QString(), rows).has_value();
}

StatementImportResult ReconcileDesk::importRows(const QString& fileName, const QList<QStringList>& rows,
                                                const QString& layoutName) {
    // The author is read once, so the user and time agree across the request.
    const MatchAuthor author = m_author();
    StatementImportRequest request;
    request.accountNumber = m_account;
    request.fileName = fileName;
    request.layoutName = layoutName;
    request.user = author.user;
    request.time = author.time;
    return StatementImport::run(m_db, request, rows);
}

AutomaticMatches ReconcileDesk::matchAutomatically() {
    // Items are taken up to the cut-off, with the default window of 5 days.
    return MatchStore::matchAutomatically(m_db, m_account, m_cutOff, Matching::DefaultWindowDays, m_author());
}

// Only open items up to the cut-off are scored; the id maps give back the full ReconcileItem for
// each pair.
QList<Suggestion> ReconcileDesk::suggestions() const {
    const QList<ReconcileItem> openLines = lines(false);
    const QList<ReconcileItem> openBills = bills(false);
    const auto asMatchItems = [](const QList<ReconcileItem>& items) {
        QList<MatchItem> list;
        for (const ReconcileItem& i : items)
            list << MatchItem{i.id, i.direction, i.amount, i.date, i.settleNo, i.name};
        return list;
    };
    QHash<qint64, ReconcileItem> lineById;
    for (const ReconcileItem& i : openLines)
        lineById.insert(i.id, i);
    QHash<qint64, ReconcileItem> billByKey;
    for (const ReconcileItem& i : openBills)
        billByKey.insert(i.id, i);
    QList<Suggestion> list;
    for (const MatchPair& p : Matching::suggestions(asMatchItems(openLines), asMatchItems(openBills)))
        if (!m_refused.contains({p.statementId, p.billKey}))
            list << Suggestion{lineById.value(p.statementId), billByKey.value(p.billKey), p.score};
    return list;
}

Verdict ReconcileDesk::accept(const Suggestion& suggestion) {
    // An accepted suggestion is written as a one-to-one hand match, with all of matchByHand's
    // checks.
    return match({suggestion.line.id}, {suggestion.bill.id});
}

void ReconcileDesk::refuse(const Suggestion& suggestion) {
    // A refusal is only remembered here; nothing is written to the database.
    m_refused.insert({suggestion.line.id, suggestion.bill.id});
}

Verdict ReconcileDesk::match(const QList<qint64>& lineIds, const QList<qint64>& billKeys) {
    return MatchStore::matchByHand(m_db, lineIds, billKeys, m_author());
}

bool ReconcileDesk::undoLine(qint64 lineId) {
    return MatchStore::undoMatchOfLine(m_db, lineId);
}

bool ReconcileDesk::undoBill(qint64 billKey) {
    return MatchStore::undoMatchOfBill(m_db, billKey);
}

BankReconciliation ReconcileDesk::reconciliation() const {
    // The statement is built for the chosen account as of the cut-off day.
    return BankReconciliations::build(m_db, m_account, m_cutOff);
}
