// What the bank reconciliation window does, apart from its widgets: the statement import, the automatic
// passes, the suggestions the cashier accepts or refuses, the sums of a selection and whether they may be
// matched, matching by hand and undoing a match, and the 调节表 of the chosen day. Every write is one
// transaction.
#pragma once

#include "data/Refusal.h"
#include "reconcile/BankAccount.h"
#include "reconcile/BankReconciliation.h"
#include "reconcile/MatchStore.h"
#include "reconcile/ReconcileItems.h"
#include "reconcile/StatementImport.h"

#include <QSet>

#include <functional>

// The sums of the lines and bills selected for a match by hand.
struct SelectionSums {
    Money lines;
    Money bills;
    int lineCount = 0;
    int billCount = 0;
    bool onMatched = false; // a selected row is matched already

    // One line with bills, or lines with one bill, all open, with the same sum to the cent.
    bool canMatch() const;
};

// A suggestion with the two items it pairs, for the cashier to judge.
struct Suggestion {
    ReconcileItem line;
    ReconcileItem bill;
    int score = 0;
};

class ReconcileDesk {
public:
    // `author` names who matches and when, at the moment of each match.
    ReconcileDesk(Database& db, std::function<MatchAuthor()> author);

    static SelectionSums sums(const QList<ReconcileItem>& lines, const QList<ReconcileItem>& bills);

    void choose(const QString& account, const QDate& cutOff);
    const QString& account() const { return m_account; }
    const QDate& cutOff() const { return m_cutOff; }

    QList<ReconcileItem> lines(bool withMatched) const;
    QList<ReconcileItem> bills(bool withMatched) const;

    // Reads the file through the same entry point as the admin command and imports it into the
    // chosen account. Throws StatementError when the file or its header cannot be read.
    StatementImportResult importStatement(const QString& path);
    // Whether a shipped layout or a saved mapping finds the header of these rows.
    bool recognises(const QList<QStringList>& rows) const;
    // Imports rows read from the file of that name, under the named layout or mapping (empty: the
    // one that finds the header). Throws StatementError as above.
    StatementImportResult importRows(const QString& fileName, const QList<QStringList>& rows,
                                     const QString& layoutName = {});
    AutomaticMatches matchAutomatically();
    // The open items' suggestions up to the cut-off, best first, less those refused while the
    // window is open.
    QList<Suggestion> suggestions() const;
    Verdict accept(const Suggestion& suggestion);
    void refuse(const Suggestion& suggestion);
    Verdict match(const QList<qint64>& lineIds, const QList<qint64>& billKeys);
    // Undoes the whole match the item is in; false when it is in none.
    bool undoLine(qint64 lineId);
    bool undoBill(qint64 billKey);

    // Throws StatementError when the account has no statement balance up to the cut-off.
    BankReconciliation reconciliation() const;

private:
    Database& m_db;
    std::function<MatchAuthor()> m_author;
    QString m_account;
    QDate m_cutOff;
    QSet<std::pair<qint64, qint64>> m_refused; // (line, bill)
};
