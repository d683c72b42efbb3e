/*
 * Copies every table of the books except the work tables from a source Database into a target,
 * inside a transaction on each. The copy is checked before either transaction commits: per-table
 * row counts and money-column sums must match, and an optional caller proof must report no
 * problems. Any throw lets both Transaction destructors roll back. A target holding more rows in
 * any table than a delivered book is refused first; that baseline is built once and cached.
 * intoNewFile runs copy inside Database::create's callback and then changes the new file's journal
 * mode.
 */
#include "data/StoreCopy.h"

#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "data/Dialect.h"
#include "data/SchemaModel.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {

using SchemaModel::Table;

// The tables that hold the books: all but the work tables.
QList<const Table*> bookTables() {
    QList<const Table*> tables;
    for (const Table& table : SchemaModel::tables())
        if (!table.work)
            tables << &table;
    return tables;
}

// The key first where the table has one of its own, then the columns, as the description lists them.
QStringList copiedColumns(const Table& table) {
    QStringList columns;
    if (table.key != SchemaModel::Key::None)
        columns << table.keyName;
    for (const SchemaModel::Column& column : table.columns)
        columns << column.name;
    return columns;
}

// Only columns whose kind is Money, in description order; these are the sums that must survive the
// copy.
QStringList moneyColumns(const Table& table) {
    QStringList columns;
    for (const SchemaModel::Column& column : table.columns)
        if (column.kind == SchemaModel::Kind::Money)
            columns << column.name;
    return columns;
}

StoreCopy::TableTally tallyOf(Database& db, const Table& table) {
    const QStringList money = moneyColumns(table);
    // For money columns A and B this builds "SELECT count(*), coalesce(sum(A), 0),
    // coalesce(sum(B), 0) FROM T", so an empty table sums to 0 rather than null, and result column
    // i+1 holds money.at(i).
    QStringList terms{QStringLiteral("count(*)")};
    for (const QString& column : money)
        terms << QStringLiteral("coalesce(sum(%1), 0)").arg(column);
    Statement st =
        db.prepare(QStringLiteral("SELECT %1 FROM %2").arg(terms.join(QStringLiteral(", ")), table.name));
    // An aggregate without GROUP BY yields exactly one row, so the step's result needs no check.
    st.step();
    StoreCopy::TableTally tally;
    tally.rows = st.integer(0);
    for (int i = 0; i < money.size(); ++i)
        tally.moneySums.insert(money.at(i), st.integer(i + 1));
    return tally;
}

// What a book holds before anyone has worked in it: the schema's own rows and the delivered ones.
const StoreCopy::Tally& deliveredTally() {
    // Built on the first call only, from the program's schema filled with the delivered rows;
    // every later call reuses it.
    static const StoreCopy::Tally delivered = [] {
        const std::unique_ptr<Database> book = Database::programSchema();
        DeliveredDatabase::fill(*book);
        return StoreCopy::tally(*book);
    }();
    return delivered;
}

void refuseBooks(Database& target) {
    for (const Table* table : bookTables()) {
        const qint64 rows = tallyOf(target, *table).rows;
        // A target equal to a fresh book passes: with 3 delivered rows in a table, 3 is accepted
        // and 4 refused. A table absent from the baseline counts as 0 rows.
        if (rows > deliveredTally().value(table->name).rows)
            throw StoreCopyError(QStringLiteral("目标数据库已有账簿（表 %1 有 %2 行），不能复制到这里；"
                                                "请用一个新建的空数据库")
                                     .arg(table->name, QString::number(rows)));
    }
}

void copyRows(Database& source, Database& target, const Table& table) {
    const QStringList columns = copiedColumns(table);
    const QString list = columns.join(QStringLiteral(", "));
    // Clears the target table first, so its delivered defaults give way to the source's rows and
    // keys.
    target.prepare(QStringLiteral("DELETE FROM %1").arg(table.name)).run();
    Statement read = source.prepare(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(list, table.name, columns.first()));
    Statement write = target.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table.name, list, QStringList(columns.size(), QStringLiteral("?")).join(u',')));
    while (read.step()) {
        for (int i = 0; i < columns.size(); ++i)
            write.bind(i + 1, read.value(i));
        write.run();
        // Reset lets the one prepared insert run again with the next row's bindings.
        write.reset();
    }
    for (const QString& sql : target.dialect().keyCounterAfterCopy(table))
        target.prepare(sql).run();
}

// Reports only the first mismatch, rows before money; a column missing on the target side compares
// as 0. Empty text means the tallies agree.
QString difference(const QString& table, const StoreCopy::TableTally& from, const StoreCopy::TableTally& to) {
    if (from.rows != to.rows)
        return QStringLiteral("表 %1 复制后有 %2 行，原有 %3 行")
            .arg(table, QString::number(to.rows), QString::number(from.rows));
    for (auto it = from.moneySums.cbegin(); it != from.moneySums.cend(); ++it)
        if (to.moneySums.value(it.key()) != it.value())
            return QStringLiteral("表 %1 的 %2 合计复制后为 %3 分，原为 %4 分")
                .arg(table, it.key(), QString::number(to.moneySums.value(it.key())),
                     QString::number(it.value()));
    return {};
}

} // namespace

StoreCopy::Tally StoreCopy::tally(Database& db) {
    Tally tally;
    for (const Table* table : bookTables())
        tally.insert(table->name, tallyOf(db, *table));
    return tally;
}

// The target's transaction opens first, so the refusal check and every write happen inside it.
StoreCopy::Tally StoreCopy::copy(Database& source, Database& target, const Proof& proof) {
    Transaction write(target);
    refuseBooks(target);
    Transaction read(source);
    // Runs the source dialect's statement when it gives one, so every table is read from the same
    // moment.
    if (const QString moment = source.dialect().readOneMoment(); !moment.isEmpty())
        source.execute(moment);
    for (const Table* table : bookTables())
        copyRows(source, target, *table);

    // Both tallies run inside the open transactions, so the target's count sees the rows just
    // written.
    const Tally from = tally(source);
    const Tally to = tally(target);
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        if (const QString why = difference(it.key(), it.value(), to.value(it.key())); !why.isEmpty())
            throw StoreCopyError(QStringLiteral("复制未通过核对，目标数据库未改动：%1").arg(why));
    if (proof)
        if (const QStringList problems = proof(target); !problems.isEmpty())
            throw StoreCopyError(QStringLiteral("复制未通过核对，目标数据库未改动：%1")
                                     .arg(problems.join(QStringLiteral("；"))));
    // Both commits come only after every check has passed; a throw above leaves both transactions
    // to roll back.
    read.commit();
    write.commit();
    return to;
}

StoreCopy::Tally StoreCopy::intoNewFile(Database& source, const QString& path, const Proof& proof) {
    Tally copied;
    const std::unique_ptr<Database> file =
        Database::create(path, [&](Database& target) { copied = copy(source, target, proof); });
    // Made as every book is, in WAL mode; a copy is to be one self-contained file.
    file->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    // Filled by the callback; if copy throws, create's callback throws and nothing is returned.
    return copied;
}
