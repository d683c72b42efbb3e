/*
 * Supports the cashier's hand mapping of a statement file: guess proposes a profile from one
 * header row's names, mapColumns rebuilds the profile's columns from the field picked for each
 * column, and lines shows what that profile would read. guess asks knownRole for each cell, which
 * compares normalised header keys first with every shipped layout and then with the profile field
 * names. lines checks the profile, reads the rows below the picked header with StatementReading,
 * and merges read and refused rows by their file row, turning each read line into text with
 * lineText.
 */
#include "reconcile/MappingPreview.h"

namespace {
using Role = StatementRole;

// The role a header name has in any shipped layout, the amount of one column as Amount.
std::optional<Role> knownRole(const QString& cell) {
    // The empty key is refused before any search, so a blank header cell can never take a role
    // from a layout name that also normalises to nothing.
    const QString key = StatementLayouts::headerKey(cell);
    if (key.isEmpty())
        return std::nullopt;
    // Layouts are searched in their shipped order and the first name with the same key decides. A
    // Signed column comes back as Amount, because guess settles the amount style itself from which
    // amount columns were found.
    for (const StatementLayout& layout : StatementLayouts::shipped())
        for (auto it = layout.headers.cbegin(); it != layout.headers.cend(); ++it)
            for (const QString& name : it.value())
                if (StatementLayouts::headerKey(name) == key)
                    return it.key() == Role::Signed ? Role::Amount : it.key();
    // Profile field names are tried only when no shipped layout knows the name.
    for (const auto& [name, role] : StatementProfiles::fields())
        if (name == key)
            return role;
    return std::nullopt;
}

// Time, balance, summary and name are each added after a space only when present, so a bare line
// reads just row, date, direction and amount.
QString lineText(const StatementLine& l) {
    QString text =
        QStringLiteral("第 %1 行：%2").arg(l.fileRow).arg(l.date.toString(QStringLiteral("yyyy-MM-dd")));
    if (!l.time.isEmpty())
        text += u' ' + l.time;
    text += QStringLiteral(" %1 %2").arg(l.direction == Direction::In ? QStringLiteral("收入")
                                                                      : QStringLiteral("支出"),
                                         l.amount.toDisplayString());
    if (l.balance)
        text += QStringLiteral(" 余额 %1").arg(l.balance->toDisplayString());
    for (const QString* more : {&l.summary, &l.name})
        if (!more->isEmpty())
            text += u' ' + *more;
    return text;
}
} // namespace

// An out-of-range row still returns a profile carrying that row, with no columns and the default
// style.
StatementProfile MappingPreview::guess(const QList<QStringList>& rows, int headerRow) {
    StatementProfile p;
    p.headerRow = headerRow;
    if (headerRow < 0 || headerRow >= rows.size())
        return p;
    const QStringList& header = rows[headerRow];
    for (int c = 0; c < header.size(); ++c)
        if (const std::optional<Role> role = knownRole(header[c]); role && !p.columns.contains(*role)) {
            p.columns.insert(*role, c);
            p.headerTexts.insert(*role, header[c]);
        }
    // A flag column beside one amount column means each amount is read with the flag word, 借 for
    // out and 贷 for in. One amount column with neither In nor Out means signed amounts. Any other
    // mix keeps the profile's default style.
    if (p.columns.contains(Role::Flag) && p.columns.contains(Role::Amount)) {
        p.style = AmountStyle::Flagged;
        p.outWord = QStringLiteral("借");
        p.inWord = QStringLiteral("贷");
    } else if (p.columns.contains(Role::Amount) && !p.columns.contains(Role::In) &&
               !p.columns.contains(Role::Out)) {
        p.style = AmountStyle::Signed;
    }
    return p;
}

// Earlier columns are cleared first, so a field no longer picked disappears. On a repeated field
// the message counts columns from 1: picks at index 2 and 5 give "第 3 列和第 6 列". Columns already
// inserted before that stay in the profile.
QString MappingPreview::mapColumns(StatementProfile& p, const QList<std::optional<StatementRole>>& picked,
                                   const QStringList& header) {
    p.columns.clear();
    p.headerTexts.clear();
    for (int c = 0; c < picked.size(); ++c) {
        if (!picked[c])
            continue;
        if (p.columns.contains(*picked[c]))
            return QStringLiteral("“%1”只能指定一列，现在第 %2 列和第 %3 列都是。")
                .arg(StatementProfiles::fieldName(*picked[c]))
                .arg(p.columns[*picked[c]] + 1)
                .arg(c + 1);
        p.columns.insert(*picked[c], c);
        // QStringList::value gives an empty text when there are more picks than header cells.
        p.headerTexts.insert(*picked[c], header.value(c));
    }
    return {};
}

QStringList MappingPreview::lines(const StatementProfile& profile, const QList<QStringList>& rows,
                                  int count) {
    // Works on a copy, so the caller's profile is never renamed. The copy is named 预览 when it has
    // no name, so a missing name is never the reason reported.
    StatementProfile named = profile;
    if (named.name.trimmed().isEmpty())
        named.name = QStringLiteral("预览");
    if (const QString why = StatementProfiles::problem(named); !why.isEmpty())
        return {why};
    // The row in the message is counted from 1.
    if (named.headerRow >= rows.size())
        return {QStringLiteral("文件没有第 %1 行。").arg(named.headerRow + 1)};
    // The preview reads below the row the cashier picked, whatever its names.
    StatementProfile picked = named;
    picked.headerTexts.clear();
    const std::optional<HeaderMatch> header = StatementProfiles::header(picked, rows);
    const StatementLines read = StatementReading::read(rows, *header);
    // A QMap keyed by file row puts read and refused rows into one list in file order. A row that
    // is both read and refused ends up showing the refusal, because refusals are inserted later.
    QMap<int, QString> byRow;
    for (const StatementLine& l : read.lines)
        byRow.insert(l.fileRow, lineText(l));
    for (const LineRefusal& r : read.refused)
        byRow.insert(r.fileRow, QStringLiteral("第 %1 行不能读取：%2").arg(r.fileRow).arg(r.reason));
    if (byRow.isEmpty())
        return {QStringLiteral("表头下面没有可读取的行。")};
    // mid returns every entry when count is larger than the list.
    return byRow.values().mid(0, count);
}
