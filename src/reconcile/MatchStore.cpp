/*
 * Keeps matches in Tstatmatch, where one match is a group number shared by rows that each name
 * either one statement line (Fstatid) or one bill (Fbillkey). Open items are the rows of Tbankstat
 * or Trecpaybill that no Tstatmatch row names; lineOf and billOf turn them into MatchItem by the
 * column positions of LineColumns and BillColumns. Automatic and hand matching both check and
 * write inside one transaction through GroupWriter, which takes the next free group number. An
 * undo deletes a whole group at once.
 */
#include "reconcile/MatchStore.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "reconcile/PageCacheScope.h"

namespace {
// The last day items are taken up to: all of them when no day is given.
QDate lastDay(const QDate& upTo) {
    // Dates are compared with Fdate <= ?, so this far day keeps every item when no cut-off is
    // given.
    return upTo.isValid() ? upTo : QDate(9999, 12, 31);
}

// The stored ISO day ("2024-05-03"), read by hand: matching reads every open bill of an account.
QDate dayOf(const Statement& st, int column) {
    // For "2024-05-03" the digits read as number(0, 4) = 2024, number(5, 2) = 5 and number(8, 2) =
    // 3. Any text not shaped like that goes to Qt's ISO parser.
    const QString text = st.text(column);
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return QDate::fromString(text, Qt::ISODate);
    const auto number = [&](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i)
            n = n * 10 + (text[i].unicode() - u'0');
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

// Indexes follow LineColumns: 0 id, 1 direction, 2 amount in cents, 3 date, 4 settlement number, 5
// name. Any direction text other than 收 counts as money out.
MatchItem lineOf(const Statement& st) {
    MatchItem item;
    item.id = st.integer(0);
    item.direction = st.text(1) == QStringLiteral("收") ? Direction::In : Direction::Out;
    item.amount = Money::fromCents(st.integer(2));
    item.date = dayOf(st, 3);
    item.settleNo = st.text(4);
    item.name = st.text(5);
    return item;
}

// Indexes follow BillColumns. A receipt's amount comes from the debit column (2) and any other
// type's from the credit column (3); coalesce turns an empty side into 0.
MatchItem billOf(const Statement& st) {
    MatchItem item;
    item.id = st.integer(0);
    const bool receipt = st.text(1) == QStringLiteral("收款");
    item.direction = receipt ? Direction::In : Direction::Out;
    item.amount = Money::fromCents(st.integer(receipt ? 2 : 3));
    item.date = dayOf(st, 4);
    item.settleNo = st.text(5);
    item.name = st.text(6);
    return item;
}

// Both readers depend on this column order. openAmong reads the account right after these columns,
// at 6 for lines and 7 for bills, so adding a column here shifts those positions.
const QString LineColumns = QStringLiteral("s.Fid, s.Fdirect, s.Famount, s.Fdate, s.Fsettleno, s.Fname");
const QString BillColumns = QStringLiteral(
    "b.Fkey, b.Ftype, coalesce(b.Fdebi, 0), coalesce(b.Fcred, 0), b.Fdate, b.Fsettleno, b.Fname");

// coalesce makes the first group of an empty table 1.
qint64 nextGroup(Database& db) {
    // Two seats matching at once must not both take the number after the same highest group.
    db.lock(SeatLock::MatchGroups);
    Statement st = db.prepare(QStringLiteral("SELECT coalesce(max(Fgroup), 0) + 1 FROM Tstatmatch"));
    st.step();
    return st.integer(0);
}

// Writes matches as groups of statement lines and bills, with one prepared statement for all of
// them: automatic matching writes tens of thousands.
class GroupWriter {
public:
    // Both callers build the writer after opening their transaction, so the group number is read
    // and its rows are written in the same transaction.
    GroupWriter(Database& db, const QString& method, const MatchAuthor& author)
        : m_insert(db.prepare(QStringLiteral("INSERT INTO Tstatmatch (Fgroup, Fstatid, Fbillkey, Fmethod, "
                                             "Fuser, Ftime) VALUES (?, ?, ?, ?, ?, ?)")))
        , m_group(nextGroup(db)) {
        // The engine keeps these across resets; only the group and the item change from row to row.
        m_insert.bind(4, method)
            .bind(5, author.user.isEmpty() ? QVariant() : QVariant(author.user))
            .bind(6, author.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    // One call is one group. For example, write({7}, {3, 4}) inserts (g, 7, null), (g, null, 3)
    // and (g, null, 4); the next call uses g + 1.
    void write(const QList<qint64>& lineIds, const QList<qint64>& billKeys) {
        for (const qint64 id : lineIds)
            insert(id, QVariant());
        for (const qint64 key : billKeys)
            insert(QVariant(), key);
        ++m_group;
    }

private:
    // Resetting lets the one prepared insert be reused for every row; only parameters 1 to 3 are
    // bound again.
    void insert(const QVariant& lineId, const QVariant& billKey) {
        m_insert.reset();
        m_insert.bind(1, m_group).bind(2, lineId).bind(3, billKey).run();
    }

    Statement m_insert;
    qint64 m_group;
};

// The open items among `ids`, with the account they belong to; an item that is missing or matched
// already is left out.
QList<std::pair<MatchItem, QString>> openAmong(Database& db, const QList<qint64>& ids, bool lines) {
    // One prepared query is run once per id. A missing or already matched id adds nothing, which
    // matchByHand detects by comparing sizes.
    Statement st = db.prepare(
        lines ? QStringLiteral("SELECT %1, s.Faccnumb FROM Tbankstat s WHERE s.Fid = ? AND NOT EXISTS "
                               "(SELECT 1 FROM Tstatmatch m WHERE m.Fstatid = s.Fid)")
                    .arg(LineColumns)
              : QStringLiteral("SELECT %1, b.Faccnumb FROM Trecpaybill b WHERE b.Fkey = ? AND NOT EXISTS "
                               "(SELECT 1 FROM Tstatmatch m WHERE m.Fbillkey = b.Fkey)")
                    .arg(BillColumns));
    QList<std::pair<MatchItem, QString>> found;
    for (const qint64 id : ids) {
        st.reset();
        st.bind(1, id);
        if (st.step())
            found << std::pair{lines ? lineOf(st) : billOf(st), st.text(lines ? 6 : 7)};
    }
    return found;
}

Money sumOf(const QList<std::pair<MatchItem, QString>>& items) {
    Money sum;
    for (const auto& [item, account] : items)
        sum += item.direction == Direction::In ? item.amount : -item.amount;
    return sum;
}

// Deleting by group frees every line and bill matched together with the given one, not only that
// item. When the item is in no group, nothing is deleted and the transaction is never committed.
bool undoGroupOf(Database& db, const QString& column, qint64 id) {
    Transaction tx(db);
    Statement group = db.prepare(QStringLiteral("SELECT Fgroup FROM Tstatmatch WHERE %1 = ?").arg(column));
    group.bind(1, id);
    if (!group.step())
        return false;
    const qint64 g = group.integer(0);
    // The select is finished before the delete runs on the same table.
    group.reset();
    db.prepare(QStringLiteral("DELETE FROM Tstatmatch WHERE Fgroup = ?")).bind(1, g).run();
    tx.commit();
    return true;
}
} // namespace

// Ordering by date and then id gives items of the same day a fixed order.
QList<MatchItem> MatchStore::openLines(Database& db, const QString& account, const QDate& upTo) {
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM Tbankstat s WHERE s.Faccnumb = ? AND "
                                             "s.Fdate <= ? AND NOT EXISTS "
                                             "(SELECT 1 FROM Tstatmatch m WHERE m.Fstatid = s.Fid) "
                                             "ORDER BY s.Fdate, s.Fid")
                                  .arg(LineColumns));
    st.bindAll({account, lastDay(upTo)});
    QList<MatchItem> items;
    while (st.step())
        items << lineOf(st);
    return items;
}

QList<MatchItem> MatchStore::openBills(Database& db, const QString& account, const QDate& upTo) {
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM Trecpaybill b WHERE b.Faccnumb = ? AND "
                                             "b.Fdate <= ? AND NOT EXISTS "
                                             "(SELECT 1 FROM Tstatmatch m WHERE m.Fbillkey = b.Fkey) "
                                             "ORDER BY b.Fdate, b.Fkey")
                                  .arg(BillColumns));
    st.bindAll({account, lastDay(upTo)});
    QList<MatchItem> items;
    while (st.step())
        items << billOf(st);
    return items;
}

// The open items are read inside the transaction, so the pairs are written against the same state
// they were found in. The larger page cache lasts for the whole run.
AutomaticMatches MatchStore::matchAutomatically(Database& db, const QString& account, const QDate& upTo,
                                                int windowDays, const MatchAuthor& author) {
    const PageCacheScope cache(db);
    Transaction tx(db);
    const QList<MatchPair> pairs =
        Matching::certainPairs(openLines(db, account, upTo), openBills(db, account, upTo), windowDays);
    GroupWriter writer(db, QStringLiteral("自动"), author);
    AutomaticMatches count;
    for (const MatchPair& pair : pairs) {
        writer.write({pair.statementId}, {pair.billKey});
        // Increments the counter of the pass that found the pair.
        ++(pair.pass == BySettleNo ? count.bySettleNo : count.byAmountAndDate);
    }
    tx.commit();
    return count;
}

Verdict MatchStore::matchByHand(Database& db, const QList<qint64>& lineIds, const QList<qint64>& billKeys,
                                const MatchAuthor& author) {
    // The checks run in this order and the first failure is returned. Nothing is written before
    // the final check passes.
    if (lineIds.isEmpty() || billKeys.isEmpty())
        return Refusal{QStringLiteral("系统提示：请选择要勾对的对账单行和单据！"), {}};
    if (lineIds.size() > 1 && billKeys.size() > 1)
        return Refusal{QStringLiteral("系统提示：只能一笔对多笔或多笔对一笔勾对！"), {}};
    Transaction tx(db);
    const auto lines = openAmong(db, lineIds, true);
    const auto bills = openAmong(db, billKeys, false);
    // A shorter result means at least one id is already matched or no longer exists.
    if (lines.size() != lineIds.size() || bills.size() != billKeys.size())
        return Refusal{QStringLiteral("系统提示：所选的对账单行或单据已勾对或已不存在！"), {}};
    // lines is not empty here, because lineIds is not empty and the sizes agree. The first line's
    // account is compared with every line and bill.
    const QString account = lines.first().second;
    for (const auto& item : lines + bills)
        if (item.second != account)
            return Refusal{QStringLiteral("系统提示：所选的对账单行和单据不属于同一账户！"), {}};
    const Money lineSum = sumOf(lines);
    const Money billSum = sumOf(bills);
    // The sums are signed, so lines in can only balance bills in. One line of 500.00 in against
    // bills of 300.00 in and 200.00 in passes.
    if (lineSum != billSum)
        return Refusal{QStringLiteral("系统提示：对账单金额合计 %1 与单据金额合计 %2 不等，不能勾对！")
                           .arg(lineSum.toDisplayString(), billSum.toDisplayString()),
                       {}};
    // Every chosen line and bill goes into the same group.
    GroupWriter(db, QStringLiteral("手工"), author).write(lineIds, billKeys);
    tx.commit();
    // An empty verdict means the match was written.
    return std::nullopt;
}

// Undoing through a line removes its entire group, including any other lines and bills in it.
bool MatchStore::undoMatchOfLine(Database& db, qint64 lineId) {
    return undoGroupOf(db, QStringLiteral("Fstatid"), lineId);
}

bool MatchStore::undoMatchOfBill(Database& db, qint64 billKey) {
    return undoGroupOf(db, QStringLiteral("Fbillkey"), billKey);
}
