/*
 * Reads a chart of subjects from a spreadsheet's cells. read scans the sheets in order, each from
 * its top row, for the first row whose cells name a code column and a name or full-name column. It
 * throws when that row has no direction column, or when no sheet has such a row. readBelow turns
 * each non-blank row below the header into a SubjectRow, refused with the first check it fails. A
 * second pass then refuses duplicate codes and derives leaf flags from which codes continue
 * others. isParentOf and parentsAmong both use continuesCode, so one separator rule decides both.
 */
#include "vouchers/SubjectSheet.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {
// The roles a header cell can name; headerColumns maps each role found to its 0-based column
// index.
enum class Column { Code, Name, FullName, Direction, Leaf };

// The widths of Tsubject's columns.
constexpr int CodeWidth = 40;
// Both widths are compared with QString::size(), after the code is normalized and both cells are
// trimmed.
constexpr int NameWidth = 60;

// Several spellings map to one role. Lookup is on headerText's result, so "科目 代码＊" finds 科目代码. The
// table is built once, on the first call.
const QHash<QString, Column>& headerNames() {
    static const QHash<QString, Column> names = {
        {QStringLiteral("代码"), Column::Code},          {QStringLiteral("科目代码"), Column::Code},
        {QStringLiteral("编码"), Column::Code},          {QStringLiteral("科目编码"), Column::Code},
        {QStringLiteral("科目编号"), Column::Code},      {QStringLiteral("名称"), Column::Name},
        {QStringLiteral("科目名称"), Column::Name},      {QStringLiteral("全名"), Column::FullName},
        {QStringLiteral("全称"), Column::FullName},      {QStringLiteral("科目全名"), Column::FullName},
        {QStringLiteral("科目全称"), Column::FullName},  {QStringLiteral("方向"), Column::Direction},
        {QStringLiteral("余额方向"), Column::Direction}, {QStringLiteral("借贷方向"), Column::Direction},
        {QStringLiteral("末级"), Column::Leaf},          {QStringLiteral("是否末级"), Column::Leaf},
        {QStringLiteral("末级科目"), Column::Leaf},
    };
    return names;
}

// A header cell without its blanks (full-width ones too) and the marks exports put after a name.
QString headerText(const QString& cell) {
    QString text = cell;
    // Removes blanks anywhere in the cell, not only at its ends, so a header split by spaces still
    // matches.
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    // Drops trailing asterisks and colons of either width, one after another: "科目代码：*" becomes
    // "科目代码". A cell of marks only becomes empty and matches no name.
    while (!text.isEmpty() && QStringLiteral("*＊:：").contains(text.back()))
        text.chop(1);
    return text;
}

// The columns a header row names; empty when the row is no header.
QHash<Column, int> headerColumns(const QStringList& row) {
    QHash<Column, int> columns;
    for (int c = 0; c < row.size(); ++c) {
        const auto found = headerNames().constFind(headerText(row[c]));
        // When two cells name the same role (代码 and 科目代码, say), the leftmost column is kept.
        if (found != headerNames().cend() && !columns.contains(*found))
            columns.insert(*found, c);
    }
    // Without a code column and a name or full-name column the row is no header; read then moves
    // to the next row. Direction is checked in read, so a header lacking it throws instead of
    // being skipped.
    if (!columns.contains(Column::Code) ||
        !(columns.contains(Column::Name) || columns.contains(Column::FullName)))
        return {};
    return columns;
}

QString cellAt(const QStringList& row, const QHash<Column, int>& columns, Column column) {
    // A role the header lacks gives -1. A short row gives an empty string too, so a missing column
    // and an empty cell read the same.
    const int c = columns.value(column, -1);
    return c >= 0 && c < row.size() ? row[c].trimmed() : QString();
}

// A code as the ledger program keeps it: full-width digits made plain, and a whole number a
// workbook stored as a number ("1001.0") without its fraction.
QString codeText(const QString& cell) {
    // NFKC makes full-width digits plain: "１００１" becomes "1001".
    QString code = cell.normalized(QString::NormalizationForm_KC).trimmed();
    // Only an all-zero fraction is dropped: "1001.0" and "1001.00" become "1001", while "1002.01"
    // stays as a dotted child code.
    static const QRegularExpression wholeNumber(QStringLiteral("^(\\d+)\\.0+$"));
    if (const QRegularExpressionMatch m = wholeNumber.match(code); m.hasMatch())
        code = m.captured(1);
    return code;
}

// Only the exact trimmed texts 借, 借方, 贷 and 贷方 are accepted. Anything else, empty included, gives
// nothing, which readBelow turns into a refusal.
std::optional<QString> directionOf(const QString& cell) {
    if (cell == u"借" || cell == u"借方")
        return QStringLiteral("借");
    if (cell == u"贷" || cell == u"贷方")
        return QStringLiteral("贷");
    return std::nullopt;
}

// Whether a 末级 cell says yes or no; nothing for a cell that says neither.
std::optional<bool> leafOf(const QString& cell) {
    // Lower-cased first, so "Yes", "TRUE" and "Y" match. The whole cell must equal one of the
    // words.
    const QString text = cell.toLower();
    for (const char* yes : {"是", "y", "yes", "true", "1", "√", "✓", "末级"})
        if (text == QString::fromUtf8(yes))
            return true;
    for (const char* no : {"否", "n", "no", "false", "0", "×", "非末级"})
        if (text == QString::fromUtf8(no))
            return false;
    return std::nullopt;
}

// The characters that may follow a parent's code in a child's code: any digit, or one of . - _ /
// and a blank.
bool continuesCode(QChar c) {
    return c.isDigit() || QStringLiteral(".-_/ ").contains(c);
}

// The codes that another code of the file continues.
QSet<QString> parentsAmong(const QSet<QString>& codes) {
    QSet<QString> parents;
    for (const QString& code : codes)
        for (qsizetype length = 1; length < code.size(); ++length)
            if (continuesCode(code[length]) && codes.contains(code.left(length)))
                parents.insert(code.left(length));
    return parents;
}

// `header` is the 0-based row index. The rows reported are numbered from 1, as the spreadsheet
// shows them.
SubjectSheetRead readBelow(const Sheet& sheet, int header, const QHash<Column, int>& columns) {
    SubjectSheetRead read;
    read.sheet = sheet.name;
    read.headerRow = header + 1;
    read.leavesDerived = !columns.contains(Column::Leaf);
    // Every non-empty code is recorded here, refused rows included, so a refused row still makes
    // its twin a duplicate and can still make its parent a non-leaf.
    QHash<QString, QList<int>> rowsOfCode;
    for (int r = header + 1; r < sheet.rows.size(); ++r) {
        const QStringList& cells = sheet.rows[r];
        // A row whose cells are all blank, or that has no cells, is left out. The rows after it
        // keep their own spreadsheet numbers.
        if (std::all_of(cells.cbegin(), cells.cend(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        SubjectRow row;
        row.fileRow = r + 1;
        Subject& s = row.subject;
        s.code = codeText(cellAt(cells, columns, Column::Code));
        const QString fullName = cellAt(cells, columns, Column::FullName);
        // The full name, when the row has one, is preferred over the short name.
        s.name = fullName.isEmpty() ? cellAt(cells, columns, Column::Name) : fullName;
        const QString direction = cellAt(cells, columns, Column::Direction);
        const QString leaf = cellAt(cells, columns, Column::Leaf);
        // Only the first failing check sets the refusal, in this order: empty code, code too long,
        // empty name, name too long, bad direction, unrecognized non-empty leaf cell. An empty
        // leaf cell is never refused.
        if (s.code.isEmpty())
            row.refusal = QStringLiteral("科目代码为空");
        else if (s.code.size() > CodeWidth)
            row.refusal = QStringLiteral("科目代码超过 %1 个字符").arg(CodeWidth);
        else if (s.name.isEmpty())
            row.refusal = QStringLiteral("科目名称为空");
        else if (s.name.size() > NameWidth)
            row.refusal = QStringLiteral("科目名称超过 %1 个字").arg(NameWidth);
        else if (!directionOf(direction))
            row.refusal = direction.isEmpty() ? QStringLiteral("余额方向为空，应为借或贷")
                                              : QStringLiteral("余额方向“%1”不对，应为借或贷").arg(direction);
        else if (!leaf.isEmpty() && !leafOf(leaf))
            row.refusal = QStringLiteral("末级“%1”不对，应为是或否").arg(leaf);
        // Only accepted rows get a direction and a leaf flag; refused rows keep Subject's
        // defaults.
        if (row.refusal.isEmpty()) {
            s.direction = *directionOf(direction);
            s.leaf = leafOf(leaf).value_or(true); // an empty cell: decided by the codes below
        }
        if (!s.code.isEmpty())
            rowsOfCode[s.code] << row.fileRow;
        read.rows << row;
    }
    const QSet<QString> parents = parentsAmong(QSet<QString>(rowsOfCode.keyBegin(), rowsOfCode.keyEnd()));
    for (SubjectRow& row : read.rows) {
        const QList<int>& same = rowsOfCode.value(row.subject.code);
        // Each accepted row sharing its code names the others. If rows 5 and 9 both hold "1001",
        // row 5 gets "与第 9 行重复" and row 9 gets "与第 5 行重复". A row refused earlier keeps its first
        // reason but still counts as a twin.
        if (same.size() > 1 && row.refusal.isEmpty()) {
            QStringList others;
            for (const int r : same)
                if (r != row.fileRow)
                    others << QString::number(r);
            row.refusal = QStringLiteral("科目代码与第 %1 行重复").arg(others.join(QStringLiteral("、")));
        }
        // The leaf cell is read again through fileRow - 1, which is the row's index. When the cell
        // is empty or there is no 末级 column, the row is a leaf unless its code is a parent. An
        // explicit 是 or 否 is kept even where the codes disagree.
        if (row.refusal.isEmpty() && cellAt(sheet.rows[row.fileRow - 1], columns, Column::Leaf).isEmpty())
            row.subject.leaf = !parents.contains(row.subject.code);
    }
    return read;
}
} // namespace

// The same rule as parentsAmong, for one pair: an empty parent and an equal code never count.
bool SubjectSheet::isParentOf(const QString& parent, const QString& code) {
    return !parent.isEmpty() && code.size() > parent.size() && code.startsWith(parent) &&
           continuesCode(code[parent.size()]);
}

// The first header found decides the result, and later sheets are never read. A header without a
// direction column throws with its sheet and 1-based row, without searching further.
SubjectSheetRead SubjectSheet::read(const QList<Sheet>& sheets) {
    for (const Sheet& sheet : sheets) {
        for (int r = 0; r < sheet.rows.size(); ++r) {
            const QHash<Column, int> columns = headerColumns(sheet.rows[r]);
            if (columns.isEmpty())
                continue;
            if (!columns.contains(Column::Direction))
                throw SubjectFileError(
                    QStringLiteral("工作表“%1”第 %2 行的表头缺少余额方向（“方向”或“余额方向”）一列")
                        .arg(sheet.name)
                        .arg(r + 1));
            return readBelow(sheet, r, columns);
        }
    }
    // Reached when no row of any sheet qualifies, including when `sheets` is empty.
    throw SubjectFileError(QStringLiteral("文件里找不到科目表的表头：需要“科目代码”（或“代码”“编码”）、"
                                          "“科目名称”（或“名称”“全名”）和“余额方向”（或“方向”）各一列"));
}
