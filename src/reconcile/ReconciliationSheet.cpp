/*
 * Lays out the 调节表 as an in-memory data source of ten fields: the books' label and amount, the
 * bank's label and amount, then the row kind and the account and cut-off day repeated on every
 * row. Rows go in a fixed order: the two balances, the additions with their items, the deductions
 * with their items, the adjusted balances, and the agreement. Items of the two sides are paired by
 * position, so the n-th books item and the n-th bank item share a row, whatever their dates.
 */
#include "reconcile/ReconciliationSheet.h"

namespace {
FieldDef field(const char* name, const char* caption, FieldKind kind) {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    // Only money fields are formatted; text, kind and date fields are shown as they come.
    f.formatted = kind == FieldKind::Money;
    return f;
}

// One side's cell: a label with its amount. An empty cell pads the shorter side.
struct Cell {
    QString text;
    QVariant amount;
};

// An item as it is listed under its line: indented, its day, number and text.
Cell itemCell(const OutstandingItem& item) {
    QStringList parts{item.date.toString(Qt::ISODate)};
    if (!item.number.isEmpty())
        parts << item.number;
    if (!item.text.isEmpty())
        parts << item.text;
    return {QStringLiteral("　　") + parts.join(u' '), QVariant::fromValue(item.amount)};
}

QList<Cell> itemCells(const QList<OutstandingItem>& items) {
    QList<Cell> cells;
    for (const OutstandingItem& item : items)
        cells << itemCell(item);
    return cells;
}

Cell lineCell(const QString& label, Money amount) {
    return {label, QVariant::fromValue(amount)};
}
} // namespace

QStringList ReconciliationSheet::columns() {
    return {QStringLiteral("Fbookitem"), QStringLiteral("Fbookamou"), QStringLiteral("Fbankitem"),
            QStringLiteral("Fbankamou")};
}

MemoryDataSource ReconciliationSheet::rows(const BankReconciliation& t) {
    MemoryDataSource source(
        {field("Fbookitem", "企业银行存款日记账", FieldKind::Text),
         field("Fbookamou", "金额", FieldKind::Money), field("Fbankitem", "银行对账单", FieldKind::Text),
         field("Fbankamou", "金额", FieldKind::Money), field("Fkind", "类别", FieldKind::Integer),
         field("Faccnumb", "账户编码", FieldKind::Text), field("Faccname", "账户名称", FieldKind::Text),
         field("Fbank", "开户银行", FieldKind::Text), field("Facco", "账号", FieldKind::Text),
         field("Fdate", "截止日期", FieldKind::Date)});
    const auto add = [&](const Cell& books, const Cell& bank, RowKind kind) {
        source.addRow({books.text, books.amount, bank.text, bank.amount, qint64(kind), t.accountNumber,
                       t.accountName, t.bank, t.bankAccount, t.cutOff});
    };
    const auto addItems = [&](const QList<Cell>& books, const QList<Cell>& bank) {
        // Runs to the longer side's length; QList::value gives a default Cell past the end, so the
        // shorter side gets an empty label and a null amount.
        for (qsizetype i = 0; i < qMax(books.size(), bank.size()); ++i)
            add(books.value(i), bank.value(i), Item);
    };
    add(lineCell(QStringLiteral("企业银行存款日记账余额"), t.booksBalance),
        lineCell(QStringLiteral("银行对账单余额"), t.statementBalance), Line);
    // The books' side adds what the bank has received and the books have not, the bank's side the
    // reverse; each line shows the total of the items listed under it.
    add(lineCell(QStringLiteral("加：银行已收、企业未收"), BankReconciliation::total(t.bankReceived)),
        lineCell(QStringLiteral("加：企业已收、银行未收"), BankReconciliation::total(t.booksReceived)), Line);
    addItems(itemCells(t.bankReceived), itemCells(t.booksReceived));
    add(lineCell(QStringLiteral("减：银行已付、企业未付"), BankReconciliation::total(t.bankPaid)),
        lineCell(QStringLiteral("减：企业已付、银行未付"), BankReconciliation::total(t.booksPaid)), Line);
    addItems(itemCells(t.bankPaid), itemCells(t.booksPaid));
    add(lineCell(QStringLiteral("调节后余额"), t.booksAdjusted()),
        lineCell(QStringLiteral("调节后余额"), t.statementAdjusted()), Line);
    // The agreement row fills only the books' label cell; its amount and the whole bank side stay
    // null.
    add({QStringLiteral("结论：") + t.agreement(), {}}, {}, Agreement);
    // The page's head reads the account and the day from the current row.
    source.setCurrentRow(0);
    return source;
}
