/*
 * Imports a statement's rows into an account's statement table. run() checks the account, finds
 * the header, reads the lines, then writes a batch record, each new line and the batch's final
 * counts inside one transaction that commits only at the end, so a thrown error leaves nothing
 * written. Each read line is refused when a text is longer than its column, skipped when the
 * account already has it, and otherwise inserted under the batch's id. The row writer prepares its
 * three statements once and resets them for each line.
 */
#include "reconcile/StatementImport.h"

#include "data/Database.h"
#include "data/SchemaWidths.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "reconcile/BankAccount.h"
#include "reconcile/PageCacheScope.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementProfile.h"

#include <algorithm>

namespace {
// Empty cells are stored as NULL, as every empty box is.
QVariant orNull(const QString& text) {
    // Only an empty text becomes NULL; a text of blanks is stored as it is.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The texts of a line with their column and its caption.
struct TextColumn {
    const char* column;
    const char* caption;
    // A pointer to the StatementLine member holding this column's text, so one loop checks all
    // five columns.
    QString StatementLine::*text;
};
constexpr TextColumn TextColumns[] = {{"Fdesc", "摘要", &StatementLine::summary},
                                      {"Fname", "对方户名", &StatementLine::name},
                                      {"Facco", "对方账号", &StatementLine::account},
                                      {"Fserial", "流水号", &StatementLine::serial},
                                      {"Fsettleno", "结算号", &StatementLine::settleNo}};

// A text longer than its column holds is refused rather than cut: a cut serial would match another.
QString tooLong(const StatementLine& line) {
    // Widths are looked up once per process, in TextColumns' order, so index i of both lists names
    // the same column.
    static const QList<int> widths = [] {
        QList<int> list;
        for (const TextColumn& c : TextColumns)
            list << SchemaWidths::of(QStringLiteral("Tbankstat"), QString::fromLatin1(c.column));
        return list;
    }();
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const TextColumn& c = TextColumns[i];
        // Only positive widths are enforced; e.g. a 40-character serial against a width of 32 is
        // refused naming 流水号 and 32.
        if (widths[i] > 0 && (line.*c.text).size() > widths[i])
            return QStringLiteral("%1超过 %2 个字").arg(QString::fromUtf8(c.caption)).arg(widths[i]);
    }
    return {};
}

class StatementRowWriter {
public:
    StatementRowWriter(Database& db, const QString& account, qint64 batch)
        : m_account(account)
        , m_batch(batch)
        , m_bySerial(db.prepare(QStringLiteral("SELECT 1 FROM Tbankstat WHERE Faccnumb = ? AND Fserial = ?")))
        , m_byFinger(db.prepare(
              QStringLiteral("SELECT 1 FROM Tbankstat WHERE Faccnumb = ? AND Ffinger = ? AND Foccur = ?")))
        , m_insert(db.prepare(QStringLiteral(
              "INSERT INTO Tbankstat (Faccnumb, Fbatch, Frowno, Fdate, Ftime, Fdesc, Fname, Facco, Fdirect, "
              "Famount, Fbala, Fserial, Fsettleno, Ffinger, Foccur) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {}

    bool isThere(const StatementLine& line) {
        // A line with a serial is known by the serial alone; without one, by its fingerprint and
        // how many times that fingerprint came before it in its file, so two identical rows of one
        // file are both kept while importing the same file again skips both.
        Statement& query = line.serial.isEmpty() ? m_byFinger : m_bySerial;
        // The prepared statement is shared by every line, so it is reset before each new bind.
        query.reset();
        if (line.serial.isEmpty())
            query.bindAll({m_account, line.fingerprint, line.occurrence});
        else
            query.bindAll({m_account, line.serial});
        return query.step();
    }

    void add(const StatementLine& line) {
        m_insert.reset();
        m_insert
            .bindAll({m_account, m_batch, line.fileRow, line.date, orNull(line.time), orNull(line.summary),
                      orNull(line.name), orNull(line.account),
                      line.direction == Direction::In ? QStringLiteral("收") : QStringLiteral("付"),
                      QVariant::fromValue(line.amount),
                      line.balance ? QVariant::fromValue(*line.balance) : QVariant(), orNull(line.serial),
                      orNull(line.settleNo), line.fingerprint, line.occurrence})
            .run();
    }

private:
    QString m_account;
    qint64 m_batch;
    Statement m_bySerial;
    Statement m_byFinger;
    Statement m_insert;
};
} // namespace

QStringList StatementImportResult::summary() const {
    QStringList lines{QStringLiteral("对账单格式：%1").arg(layoutName),
                      QStringLiteral("读取 %1 行，新增 %2 行，已有而跳过 %3 行，拒收 %4 行。")
                          .arg(read)
                          .arg(added)
                          .arg(skipped)
                          .arg(refused.size())};
    // Each refusal and then each balance break gets a line of its own after the counts.
    for (const LineRefusal& r : refused)
        lines << QStringLiteral("拒收第 %1 行：%2").arg(r.fileRow).arg(r.reason);
    for (const QString& b : balanceBreaks)
        lines << QStringLiteral("余额不连续：%1").arg(b);
    return lines;
}

StatementLayout StatementImport::layoutNamed(const QString& name) {
    for (const StatementLayout& layout : StatementLayouts::shipped())
        if (layout.name == name)
            return layout;
    throw StatementError(QStringLiteral("没有名为“%1”的对账单格式").arg(name));
}

std::optional<HeaderMatch> StatementImport::header(Database& db, const QString& name,
                                                   const QList<QStringList>& rows) {
    // With no name every shipped layout is tried; saved profiles are tried only by name.
    if (name.isEmpty())
        return StatementLayouts::find(StatementLayouts::shipped(), rows);
    // A shipped layout's name is looked up before the saved profiles, so it wins over a profile of
    // the same name.
    for (const StatementLayout& layout : StatementLayouts::shipped())
        if (layout.name == name)
            return StatementLayouts::find({layout}, rows);
    if (const std::optional<StatementProfile> profile = StatementProfiles::load(db, name))
        return StatementProfiles::header(*profile, rows);
    // The error lists the shipped names first, then the profiles saved in the book.
    QStringList known;
    for (const StatementLayout& layout : StatementLayouts::shipped())
        known << layout.name;
    known << StatementProfiles::names(db);
    throw StatementError(
        QStringLiteral("没有名为“%1”的对账单格式；可用的有：%2").arg(name, known.join(QStringLiteral("、"))));
}

StatementImportResult StatementImport::run(Database& db, const StatementImportRequest& request,
                                           const QList<QStringList>& rows) {
    const PageCacheScope cache(db);
    Transaction tx(db);
    // Called only for its check; the account it reads is not used here.
    BankAccount::read(db, request.accountNumber);
    // The header is looked up inside the transaction, so a profile's name is resolved against the
    // same state the import writes to.
    const std::optional<HeaderMatch> header = StatementImport::header(db, request.layoutName, rows);
    if (!header)
        throw StatementError(
            request.layoutName.isEmpty()
                ? QStringLiteral("认不出对账单的表头：没有一种已知格式的列名（交易日期和金额列）。"
                                 "请用“导入对账单”窗口指定各列。")
                : QStringLiteral("对账单里找不到“%1”格式的表头。").arg(request.layoutName));
    StatementLines read = StatementReading::read(rows, *header);
    StatementImportResult result;
    result.layoutName = header->layout.name;
    // Counts the lines the reader kept plus those it refused; e.g. 10 rows with 2 bad dates give
    // 10, and a later refusal for length moves a line among the refused without changing this
    // count.
    result.read = int(read.lines.size() + read.refused.size());
    result.refused = read.refused;
    result.balanceBreaks = read.balanceBreaks;

    db.prepare(QStringLiteral(
                   "INSERT INTO Tstatbatch (Faccnumb, Ffile, Fprofile, Fuser, Ftime) VALUES (?, ?, ?, ?, ?)"))
        .bindAll({request.accountNumber, orNull(request.fileName), result.layoutName, orNull(request.user),
                  request.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))})
        .run();
    // The batch's id ties every inserted line to this import.
    const qint64 batch = db.lastInsertRowId();
    StatementRowWriter writer(db, request.accountNumber, batch);
    for (const StatementLine& line : read.lines) {
        if (const QString why = tooLong(line); !why.isEmpty()) {
            result.refused << LineRefusal{line.fileRow, why};
        } else if (writer.isThere(line)) {
            ++result.skipped;
        } else {
            writer.add(line);
            ++result.added;
        }
    }
    // Refusals from reading and from the length check arrive in two runs, so they are sorted by
    // file row for the summary.
    std::sort(result.refused.begin(), result.refused.end(),
              [](const LineRefusal& a, const LineRefusal& b) { return a.fileRow < b.fileRow; });
    // The counts are known only after the loop, so the batch row is updated rather than written
    // whole at first.
    db.prepare(QStringLiteral(
                   "UPDATE Tstatbatch SET Fread = ?, Fadded = ?, Fskipped = ?, Frefused = ? WHERE Fid = ?"))
        .bindAll({result.read, result.added, result.skipped, int(result.refused.size()), batch})
        .run();
    // Nothing before this point is kept if any step threw.
    tx.commit();
    return result;
}
