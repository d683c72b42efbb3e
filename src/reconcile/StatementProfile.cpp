/*
 * Turns a statement profile mapped by hand into what the statement reader takes, and keeps it in
 * the Tstatprofile table. problem() vets a profile, and save() refuses any profile it faults.
 * layout() and header() hand the reader a StatementLayout and a HeaderMatch. Both are keyed by
 * reader roles, so a signed amount is looked up as StatementRole::Signed. The columns and their
 * header texts are kept as one compact JSON array named by the field names of fields(), and the
 * amount style by its Chinese name; load() reads both back. The header row is stored 1-based in
 * the table and held 0-based in memory.
 */
#include "reconcile/StatementProfile.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "reconcile/StatementError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Role = StatementRole;

// How far down a header moved by the bank's preamble is looked for by its names.
constexpr int HeaderSearchRows = 40;

// These names are what the Fstyle column holds. Renaming one makes every profile saved under the
// old name fail in styleNamed() when it is loaded.
const QList<std::pair<AmountStyle, QString>> StyleNames{{AmountStyle::TwoColumns, QStringLiteral("收支两列")},
                                                        {AmountStyle::Signed, QStringLiteral("正负金额")},
                                                        {AmountStyle::Flagged, QStringLiteral("借贷标志")}};

// Returns empty for a style missing from StyleNames.
QString styleName(AmountStyle style) {
    for (const auto& [s, name] : StyleNames)
        if (s == style)
            return name;
    return {};
}

// Throws rather than falling back to a default, so a profile whose stored style is unknown cannot
// be loaded at all.
AmountStyle styleNamed(const QString& name) {
    for (const auto& [s, n] : StyleNames)
        if (n == name)
            return s;
    throw StatementError(QStringLiteral("对账单格式的金额方式“%1”不对").arg(name));
}

// Writes one object per mapped column, for example {"field":"日期","column":0,"header":"交易日期"}.
// "header" is written even when no header text was kept, and then it is empty.
QString columnsText(const StatementProfile& p) {
    QJsonArray columns;
    for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it)
        columns.append(QJsonObject{{QStringLiteral("field"), StatementProfiles::fieldName(it.key())},
                                   {QStringLiteral("column"), it.value()},
                                   {QStringLiteral("header"), p.headerTexts.value(it.key())}});
    return QString::fromUtf8(QJsonDocument(columns).toJson(QJsonDocument::Compact));
}

void readColumns(const QString& text, StatementProfile& p) {
    // Text that is not a JSON array gives an empty array, so the profile loads with no columns and
    // problem() then asks for the date column.
    const QJsonArray columns = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue& v : columns) {
        const QJsonObject o = v.toObject();
        const QString field = o.value(QStringLiteral("field")).toString();
        // An entry whose field name is not one of fields() is dropped. A missing "column" reads as
        // 0, and an empty header text is not kept.
        for (const auto& [name, role] : StatementProfiles::fields())
            if (name == field) {
                p.columns.insert(role, o.value(QStringLiteral("column")).toInt());
                if (const QString header = o.value(QStringLiteral("header")).toString(); !header.isEmpty())
                    p.headerTexts.insert(role, header);
            }
    }
}

// The roles a reader looks for: an amount is the signed one where no flag gives its direction.
Role readerRole(const StatementProfile& p, Role role) {
    return role == Role::Amount && p.style == AmountStyle::Signed ? Role::Signed : role;
}

// Turns an empty text into a null value, so the table stores NULL and not an empty string.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

// The list's order is the order in which the cashier is offered the fields; fieldName() searches
// it the other way round.
const QList<std::pair<QString, StatementRole>>& StatementProfiles::fields() {
    static const QList<std::pair<QString, StatementRole>> list{
        {QStringLiteral("日期"), Role::Date},        {QStringLiteral("时间"), Role::Time},
        {QStringLiteral("摘要"), Role::Summary},     {QStringLiteral("对方户名"), Role::Name},
        {QStringLiteral("对方账号"), Role::Account}, {QStringLiteral("收入"), Role::In},
        {QStringLiteral("支出"), Role::Out},         {QStringLiteral("金额"), Role::Amount},
        {QStringLiteral("借贷标志"), Role::Flag},    {QStringLiteral("余额"), Role::Balance},
        {QStringLiteral("流水号"), Role::Serial},    {QStringLiteral("票据号"), Role::SettleNo}};
    return list;
}

QString StatementProfiles::fieldName(StatementRole role) {
    for (const auto& [name, r] : fields())
        if (r == role)
            return name;
    return {};
}

// Name, header row and column clashes return at once. The remaining checks are gathered in order,
// and the first non-empty one is returned, so that order decides which problem the cashier sees
// first.
QString StatementProfiles::problem(const StatementProfile& p) {
    const QString name = p.name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("请给这种对账单格式起个名字。");
    // The length is counted after trimming, so surrounding blanks do not count toward
    // MaxNameLength.
    if (name.size() > MaxNameLength)
        return QStringLiteral("格式名最多 %1 个字。").arg(MaxNameLength);
    if (p.headerRow < 0)
        return QStringLiteral("请选定表头所在的行。");
    QMap<int, Role> taken;
    // A column may serve only one field. For example, if 日期 and 摘要 are both mapped to column index
    // 2, the message names column 3 and gives first the role met earlier in the map's key order.
    for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it) {
        if (it.value() < 0)
            return QStringLiteral("“%1”的列不对。").arg(fieldName(it.key()));
        if (taken.contains(it.value()))
            return QStringLiteral("第 %1 列不能既是“%2”又是“%3”。")
                .arg(it.value() + 1)
                .arg(fieldName(taken[it.value()]), fieldName(it.key()));
        taken.insert(it.value(), it.key());
    }
    // Each lambda yields an empty text when the role is fine, so it can be pushed onto problems
    // without a test.
    const auto need = [&](Role role) {
        return p.columns.contains(role) ? QString()
                                        : QStringLiteral("请指定“%1”所在的列。").arg(fieldName(role));
    };
    const auto unwanted = [&](Role role) {
        return p.columns.contains(role)
                   ? QStringLiteral("金额方式为“%1”时不用“%2”列。").arg(styleName(p.style), fieldName(role))
                   : QString();
    };
    QStringList problems{need(Role::Date)};
    // Each style needs its own amount columns and refuses the others, so no stray column is left
    // for the reader to pick up.
    switch (p.style) {
    case AmountStyle::TwoColumns:
        problems << need(Role::In) << need(Role::Out) << unwanted(Role::Amount) << unwanted(Role::Flag);
        break;
    case AmountStyle::Signed:
        problems << need(Role::Amount) << unwanted(Role::In) << unwanted(Role::Out) << unwanted(Role::Flag);
        break;
    case AmountStyle::Flagged:
        problems << need(Role::Amount) << need(Role::Flag) << unwanted(Role::In) << unwanted(Role::Out);
        // The flag words are compared trimmed and without case, so "Dr" and "DR" count as the same
        // and are refused.
        if (p.outWord.trimmed().isEmpty() || p.inWord.trimmed().isEmpty())
            problems << QStringLiteral("请填写表示支出和收入的借贷标志。");
        else if (p.outWord.trimmed().compare(p.inWord.trimmed(), Qt::CaseInsensitive) == 0)
            problems << QStringLiteral("支出和收入的借贷标志不能相同。");
        break;
    }
    // This limit applies to the untrimmed words and to every style, including styles that never
    // save the words.
    if (p.outWord.size() > 10 || p.inWord.size() > 10)
        problems << QStringLiteral("借贷标志最多 10 个字。");
    // The format must contain "yy", "M" and "d". "dd/MM/yyyy" passes, while "MM/yyyy" is refused
    // because it has no day.
    if (!p.dateFormat.isEmpty() && !(p.dateFormat.contains(QLatin1String("yy")) &&
                                     p.dateFormat.contains(u'M') && p.dateFormat.contains(u'd')))
        problems << QStringLiteral("日期格式“%1”须含年（yyyy）、月（MM）、日（dd）。").arg(p.dateFormat);
    if (p.dateFormat.size() > 30)
        problems << QStringLiteral("日期格式最多 30 个字。");
    for (const QString& problem : problems)
        if (!problem.isEmpty())
            return problem;
    return {};
}

// The flag words are copied only for AmountStyle::Flagged, and the date format is trimmed, so a
// blank format means the usual ways of writing a day.
StatementLayout StatementProfiles::layout(const StatementProfile& p) {
    StatementLayout layout;
    layout.name = p.name.trimmed();
    layout.style = p.style;
    for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it)
        layout.headers.insert(readerRole(p, it.key()), {p.headerTexts.value(it.key())});
    if (p.style == AmountStyle::Flagged) {
        layout.outWord = p.outWord.trimmed();
        layout.inWord = p.inWord.trimmed();
    }
    layout.dateFormat = p.dateFormat.trimmed();
    return layout;
}

// A profile mapped with its header on row 5 still matches after the bank adds two lines of
// preamble, because rows 0 to 39 are tried by header text first.
std::optional<HeaderMatch> StatementProfiles::header(const StatementProfile& p,
                                                     const QList<QStringList>& rows) {
    const StatementLayout own = layout(p);
    const auto matchAt = [&](int r, bool byName) -> std::optional<HeaderMatch> {
        HeaderMatch match{own, r, {}};
        for (auto it = p.columns.cbegin(); it != p.columns.cend(); ++it) {
            const QString expected = StatementLayouts::headerKey(p.headerTexts.value(it.key()));
            // The texts are compared through StatementLayouts::headerKey. A field mapped without a
            // saved header text rejects every row here, so such a profile is only ever placed by
            // its saved row number.
            if (byName &&
                (expected.isEmpty() || StatementLayouts::headerKey(rows[r].value(it.value())) != expected))
                return std::nullopt;
            match.columns.insert(readerRole(p, it.key()), it.value());
        }
        return match;
    };
    for (int r = 0; r < qMin<qsizetype>(rows.size(), HeaderSearchRows); ++r)
        if (std::optional<HeaderMatch> m = matchAt(r, true))
            return m;
    // The fallback uses the saved row without checking its texts. A file shorter than that row
    // gives no match.
    if (p.headerRow < rows.size())
        return matchAt(p.headerRow, false);
    return std::nullopt;
}

QStringList StatementProfiles::names(Database& db) {
    QStringList list;
    // The names are in Fname order, the order the SQL sorts them.
    Statement st = db.prepare(QStringLiteral("SELECT Fname FROM Tstatprofile ORDER BY Fname"));
    while (st.step())
        list << st.text(0);
    return list;
}

// Returns none when no profile has this name. It throws StatementError when the stored style is
// unknown.
std::optional<StatementProfile> StatementProfiles::load(Database& db, const QString& name) {
    Statement st = db.prepare(QStringLiteral("SELECT Fname, Fheadrow, Fcolumns, Fstyle, Foutword, Finword, "
                                             "Fdatefmt FROM Tstatprofile WHERE Fname = ?"));
    st.bindAll({name});
    if (!st.step())
        return std::nullopt;
    StatementProfile p;
    p.name = st.text(0);
    // Fheadrow is 1-based. A value of 3 gives headerRow 2, the third row of the file.
    p.headerRow = int(st.integer(1)) - 1;
    readColumns(st.text(2), p);
    p.style = styleNamed(st.text(3));
    p.outWord = st.text(4);
    p.inWord = st.text(5);
    p.dateFormat = st.text(6);
    return p;
}

// Delete-then-insert inside one transaction replaces a profile of the same trimmed name; a failure
// before commit() leaves the old row in place.
void StatementProfiles::save(Database& db, const StatementProfile& p) {
    if (const QString why = problem(p); !why.isEmpty())
        throw StatementError(why);
    Transaction tx(db);
    const QString name = p.name.trimmed();
    db.prepare(QStringLiteral("DELETE FROM Tstatprofile WHERE Fname = ?")).bindAll({name}).run();
    db.prepare(
          QStringLiteral("INSERT INTO Tstatprofile (Fname, Fheadrow, Fcolumns, Fstyle, Foutword, Finword, "
                         "Fdatefmt) VALUES (?, ?, ?, ?, ?, ?, ?)"))
        .bindAll({name, p.headerRow + 1, columnsText(p), styleName(p.style),
                  p.style == AmountStyle::Flagged ? orNull(p.outWord.trimmed()) : QVariant(),
                  p.style == AmountStyle::Flagged ? orNull(p.inWord.trimmed()) : QVariant(),
                  orNull(p.dateFormat.trimmed())})
        .run();
    tx.commit();
}
