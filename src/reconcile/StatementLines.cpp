/*
 * Turns a statement's rows below a found header into StatementLines, with a refusal for each row
 * that cannot be read and a note wherever a balance does not follow from the one before. read()
 * walks the rows, skipping blanks, totals and repeated headers, and for each remaining row reads
 * the date and time, the amount and direction in the layout's style, the balance, the texts, and a
 * fingerprint numbered by its occurrence in the file. Dates and amounts are parsed by hand, and
 * the running balances are checked only once all lines are read.
 */
#include "reconcile/StatementLines.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace {
using Role = StatementRole;

// A line without an amount: a refusal, or below the lines a note that is no line at all.
const QString NoAmount = QStringLiteral("没有发生额");

QString cellOf(const QStringList& row, const HeaderMatch& header, Role role) {
    const int column = header.columns.value(role, -1);
    // A role the header lacks, or a row shorter than its column, gives an empty text, read like an
    // empty cell.
    return column >= 0 && column < row.size() ? row[column].trimmed() : QString();
}

bool isBlank(const QStringList& row) {
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

// The bank's totals below the lines.
bool isTotal(const QStringList& row) {
    static const QStringList words{QStringLiteral("合计"), QStringLiteral("总计"), QStringLiteral("小计"),
                                   QStringLiteral("本页合计"), QStringLiteral("累计")};
    for (const QString& cell : row) {
        // Any cell starting with a total word marks the whole row as a total, whatever column it
        // stands in.
        const QStringView text = QStringView(cell).trimmed();
        for (const QString& word : words)
            if (text.startsWith(word))
                return true;
    }
    return false;
}

// The decimal digit at `at`; -1 for none.
int digitAt(QStringView text, qsizetype at) {
    // Only the ASCII digits 0 to 9 count.
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9' ? text[at].unicode() - u'0' : -1;
}

// A number of `least` to `most` digits at `at`, moving `at` past it; -1 for none.
int numberAt(QStringView text, qsizetype& at, int least, int most) {
    int value = 0;
    int count = 0;
    // Reads at most `most` digits and moves `at` past them even when fewer than `least` are found
    // and -1 is returned.
    while (count < most && digitAt(text, at) >= 0) {
        value = value * 10 + digitAt(text, at++);
        ++count;
    }
    return count >= least ? value : -1;
}

void skipBlanks(QStringView text, qsizetype& at) {
    while (at < text.size() && text[at].isSpace())
        ++at;
}

// The SHA-1 of the row's trimmed cells joined by a unit separator, trailing empty cells left out;
// fed cell by cell, since every line of a statement passes here.
QString fingerprintOf(const QStringList& row) {
    qsizetype count = row.size();
    // Trailing empty cells are dropped, so the same line exported with extra empty columns gives
    // the same fingerprint.
    while (count > 0 && QStringView(row[count - 1]).trimmed().isEmpty())
        --count;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (qsizetype i = 0; i < count; ++i) {
        // The separator keeps cells "ab","c" from hashing the same as "a","bc".
        if (i > 0)
            hash.addData("\x1f");
        hash.addData(QStringView(row[i]).trimmed().toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The amount and direction of a line in the layout's style; an error text when the cells do not
// give exactly one amount.
QString readAmount(const QStringList& row, const HeaderMatch& header, StatementLine& line) {
    QString error;
    // Each read clears the shared error first, so a failure names only the cell just read.
    const auto read = [&](Role role) {
        const QString cell = cellOf(row, header, role);
        std::optional<Money> m = StatementReading::amount(cell, &error);
        if (!error.isEmpty())
            error = QStringLiteral("金额“%1”不对：%2").arg(cell, error);
        return m;
    };
    switch (header.layout.style) {
    case AmountStyle::TwoColumns: {
        const std::optional<Money> out = read(Role::Out);
        if (!error.isEmpty())
            return error;
        const std::optional<Money> in = read(Role::In);
        if (!error.isEmpty())
            return error;
        // Zero counts as no amount, so "0.00" in the unused column is allowed: Out "1,200.00" with
        // In "0.00" gives Out 1200.00.
        const bool hasOut = out && !out->isZero();
        const bool hasIn = in && !in->isZero();
        if (hasOut && hasIn)
            return QStringLiteral("支出和收入都有金额");
        if (!hasOut && !hasIn)
            return NoAmount;
        line.direction = hasOut ? Direction::Out : Direction::In;
        line.amount = hasOut ? *out : *in;
        return {};
    }
    case AmountStyle::Signed: {
        const std::optional<Money> signedAmount = read(Role::Signed);
        if (!error.isEmpty())
            return error;
        if (!signedAmount || signedAmount->isZero())
            return NoAmount;
        line.direction = signedAmount->isNegative() ? Direction::Out : Direction::In;
        // The sign only gives the direction; the amount is stored without it.
        line.amount = signedAmount->abs();
        return {};
    }
    case AmountStyle::Flagged: {
        const std::optional<Money> amount = read(Role::Amount);
        if (!error.isEmpty())
            return error;
        if (!amount || amount->isZero())
            return NoAmount;
        // On the bank's side 借 is money leaving the account, 贷 money arriving.
        const QString flag = cellOf(row, header, Role::Flag);
        const StatementLayout& layout = header.layout;
        // A layout with its own words compares the whole flag against them, ignoring case;
        // otherwise 借, Dr or D means out and 贷, Cr or C means in.
        if (!layout.outWord.isEmpty() || !layout.inWord.isEmpty()) {
            if (flag.compare(layout.outWord, Qt::CaseInsensitive) == 0)
                line.direction = Direction::Out;
            else if (flag.compare(layout.inWord, Qt::CaseInsensitive) == 0)
                line.direction = Direction::In;
            else
                return QStringLiteral("借贷标志“%1”既不是“%2”也不是“%3”")
                    .arg(flag, layout.outWord, layout.inWord);
        } else if (flag.startsWith(u'借') || flag.compare(QLatin1String("Dr"), Qt::CaseInsensitive) == 0 ||
                   flag.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            line.direction = Direction::Out;
        else if (flag.startsWith(u'贷') || flag.compare(QLatin1String("Cr"), Qt::CaseInsensitive) == 0 ||
                 flag.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            line.direction = Direction::In;
        else
            return QStringLiteral("借贷标志“%1”无法识别").arg(flag);
        line.amount = *amount;
        return {};
    }
    }
    return {};
}

void followBalances(StatementLines& read) {
    const QList<StatementLine>& lines = read.lines;
    if (lines.size() < 2)
        return;
    // Some banks list the newest line first: the line before in time is then the next in the file.
    const bool newestFirst = lines.first().date > lines.last().date;
    for (int i = 1; i < lines.size(); ++i) {
        const StatementLine& earlier = newestFirst ? lines[i] : lines[i - 1];
        const StatementLine& later = newestFirst ? lines[i - 1] : lines[i];
        // Only neighbours are compared, so a line without a balance leaves both its comparisons
        // unchecked.
        if (!earlier.balance || !later.balance)
            continue;
        // E.g. an earlier balance of 1,000.00 and a later line paying out 200.00 expect 800.00;
        // any other balance adds a break note.
        const Money expected = *earlier.balance + later.change();
        if (expected != *later.balance)
            read.balanceBreaks << QStringLiteral("第 %1 行：余额 %2，按前一笔的余额 %3 和本笔发生额应为 %4")
                                      .arg(later.fileRow)
                                      .arg(later.balance->toDisplayString(),
                                           earlier.balance->toDisplayString(), expected.toDisplayString());
    }
}
} // namespace

std::optional<Money> StatementReading::amount(const QString& cell, QString* error) {
    // Cleared first, so callers test the error for emptiness whatever it held before.
    error->clear();
    QString text;
    text.reserve(cell.size());
    // Blanks, both kinds of comma and both yen signs are dropped wherever they stand in the cell.
    for (const QChar c : cell)
        if (!c.isSpace() && c != u',' && c != u'，' && c != u'¥' && c != u'￥')
            text += c;
    // The currency codes are removed wherever they stand, not only at an end.
    if (text.contains(QLatin1String("RMB")) || text.contains(QLatin1String("CNY")))
        text.remove(QLatin1String("RMB")).remove(QLatin1String("CNY"));
    // An empty cell, "-" or "--" means no amount: none is returned with no error.
    if (text.isEmpty() || text == u'-' || text == QLatin1String("--"))
        return std::nullopt;
    bool negative = false;
    // Parentheses mark a negative, so "(1,200.50)" reads as -1200.50.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    const std::optional<Money> m = Money::parse(text);
    if (!m) {
        *error = Money::parseRefusal(text);
        return std::nullopt;
    }
    return negative ? -*m : *m;
}

QString StatementReading::clock(const QString& text, qsizetype from) {
    static const QRegularExpression clock(QStringLiteral(R"((\d{1,2}):(\d{2})(?::(\d{2}))?)"));
    const QRegularExpressionMatch c = clock.match(text, from);
    if (!c.hasMatch())
        return {};
    // Hours are padded to two digits and missing seconds read as 00: "9:05" gives "09:05:00".
    return QStringLiteral("%1:%2:%3")
        .arg(c.captured(1).toInt(), 2, 10, QChar(u'0'))
        .arg(c.captured(2), c.captured(3).isEmpty() ? QStringLiteral("00") : c.captured(3));
}

QDate StatementReading::date(const QString& cell, QString* time) {
    // Read by hand rather than by pattern: every line of a statement passes here.
    const QStringView text = QStringView(cell).trimmed();
    qsizetype at = 0;
    // The year must be exactly four digits at the start of the cell.
    const int year = numberAt(text, at, 4, 4);
    if (year < 0)
        return {};
    int month = -1;
    int day = -1;
    if (digitAt(text, at) >= 0) {
        month = numberAt(text, at, 2, 2); // 20240503: the compact form
        day = numberAt(text, at, 2, 2);
        // A digit after the compact day, as in "2024050312", rejects the cell.
        if (digitAt(text, at) >= 0)
            return {};
    } else {
        const auto separator = [&](QStringView marks) {
            skipBlanks(text, at);
            if (at >= text.size() || !marks.contains(text[at]))
                return false;
            ++at;
            skipBlanks(text, at);
            return true;
        };
        // The first separator may be - / . or 年 and the second - / . or 月, with blanks allowed
        // around each; month and day take one or two digits, so "2024年5月3日", "2024/05/03" and
        // "2024 - 5 - 3" all read.
        if (separator(u"-/.年") && (month = numberAt(text, at, 1, 2)) >= 0 && separator(u"-/.月") &&
            (day = numberAt(text, at, 1, 2)) >= 0) {
            qsizetype mark = at;
            skipBlanks(text, mark);
            // A 日 after the day is consumed only when it follows, blanks allowed between.
            if (mark < text.size() && text[mark] == u'日')
                at = mark + 1;
        } else {
            // Any failure in the separated form marks the month as -1, so the check below rejects
            // the cell.
            month = -1;
        }
    }
    // The day ends the cell or is followed by a blank or a T before its time.
    if (month < 0 || day < 0 || (at < text.size() && !text[at].isSpace() && text[at] != u'T'))
        return {};
    if (time)
        *time = at < text.size() ? clock(text.toString(), at) : QString();
    // An impossible day such as 2024-02-30 gives an invalid QDate, which read() then refuses.
    return QDate(year, month, day);
}

QDate StatementReading::date(const QString& cell, const QString& format, QString* time) {
    const QString text = cell.trimmed();
    // A format with a time reads the whole cell; one without reads the day and leaves the time
    // after it to the clock.
    if (format.contains(u'H') || format.contains(u'h')) {
        // With a time in the format the whole cell must match it, or the date comes back invalid.
        const QDateTime both = QDateTime::fromString(text, format);
        if (time && both.isValid())
            *time = both.time().toString(QStringLiteral("HH:mm:ss"));
        return both.date();
    }
    // Only the text before the first space is parsed as the day; the rest is left to the clock.
    const qsizetype blank = text.indexOf(u' ');
    const QDate day = QDate::fromString(blank < 0 ? text : text.left(blank), format);
    if (day.isValid() && time)
        *time = blank < 0 ? QString() : clock(text, blank);
    return day;
}

StatementLines StatementReading::read(const QList<QStringList>& rows, const HeaderMatch& header) {
    StatementLines result;
    // Reserves for every row below the header, an upper bound on the lines kept.
    result.lines.reserve(rows.size() - header.headerRow);
    // Counts each fingerprint within this file alone, for the occurrence stored with the line.
    QHash<QString, int> seen;
    for (int r = header.headerRow + 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        // Exports of several pages repeat the header on each.
        if (isBlank(row) || isTotal(row) || row == rows[header.headerRow])
            continue;
        StatementLine line;
        // Rows are counted from 1 for the person reading the file: index 5 is row 6.
        line.fileRow = r + 1;
        const QString dateCell = cellOf(row, header, Role::Date);
        line.date = header.layout.dateFormat.isEmpty() ? date(dateCell, &line.time)
                                                       : date(dateCell, header.layout.dateFormat, &line.time);
        const QString amountError = readAmount(row, header, line);
        // A row with no date and no amount is a note; a date without an amount, or an amount
        // without a date, is refused below.
        if (dateCell.isEmpty() && amountError == NoAmount)
            continue; // a note below the lines, not a line
        // The date is checked before the amount, so a row with both wrong is refused for its date.
        if (!line.date.isValid()) {
            result.refused << LineRefusal{line.fileRow, QStringLiteral("日期“%1”无法识别").arg(dateCell)};
            continue;
        }
        if (!amountError.isEmpty()) {
            result.refused << LineRefusal{line.fileRow, amountError};
            continue;
        }
        const QString balanceCell = cellOf(row, header, Role::Balance);
        QString balanceError;
        // An empty balance cell gives no balance and no error; only a cell that does not parse
        // refuses the line.
        line.balance = amount(balanceCell, &balanceError);
        if (!balanceError.isEmpty()) {
            result.refused << LineRefusal{line.fileRow,
                                          QStringLiteral("余额“%1”不对：%2").arg(balanceCell, balanceError)};
            continue;
        }
        // A Time column of its own, when it gives a time, overrides one read from the date cell.
        if (const QString own = clock(cellOf(row, header, Role::Time)); !own.isEmpty())
            line.time = own;
        line.summary = cellOf(row, header, Role::Summary);
        line.name = cellOf(row, header, Role::Name);
        line.account = cellOf(row, header, Role::Account);
        line.serial = cellOf(row, header, Role::Serial);
        line.settleNo = cellOf(row, header, Role::SettleNo);
        line.fingerprint = fingerprintOf(row);
        // The first sighting of a fingerprint is 1, the second identical row 2.
        line.occurrence = ++seen[line.fingerprint];
        result.lines << std::move(line);
    }
    // Balances are checked after every line is read, since the direction of the file is judged
    // from its first and last lines.
    followBalances(result);
    return result;
}
