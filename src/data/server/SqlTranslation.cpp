/*
 * Rewrites SQL in two passes. The first cuts the text into tokens, dropping whitespace and
 * comments and keeping quoted pieces whole. The second walks the tokens while tracking parenthesis
 * depth and a stack of open ORDER BY lists, and it records edits: placeholders replaced in place
 * and NULL orders inserted after terms. While walking, it also notes the spellings of words that
 * have capitals and the target tables of writes. The edits are applied last, from the end of the
 * text backwards.
 */
#include "data/server/SqlTranslation.h"

#include <QList>

#include <algorithm>

namespace {
// A quoted string becomes Other, so nothing inside it is ever read as a word, placeholder or
// bracket.
enum class Kind { Word, QuotedName, Placeholder, Open, Close, Comma, Semicolon, Other };

// start and end are offsets into the SQL text.
struct Token {
    Kind kind;
    qsizetype start;
    qsizetype end;  // one past the last character
    int number = 0; // a placeholder's number
};

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}

// Words cannot start with a digit, so a number such as 10 becomes two one-character Other tokens.
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Quoted text, a quoted name: up to the closing quote, a doubled quote standing for itself.
qsizetype endOfQuoted(const QString& sql, qsizetype at, QChar quote) {
    // For 'it''s', the doubled quote is skipped and the end is just past the last quote. An
    // unclosed quote runs to the end of the text.
    qsizetype i = at + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

QList<Token> tokens(const QString& sql) {
    QList<Token> found;
    int highest = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            // The newline that ends the comment is skipped as space on the next pass.
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment takes the rest of the text.
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'') {
            const qsizetype end = endOfQuoted(sql, i, c);
            found.append({Kind::Other, i, end});
            i = end;
        } else if (c == u'"') {
            const qsizetype end = endOfQuoted(sql, i, c);
            found.append({Kind::QuotedName, i, end});
            i = end;
        } else if (c == u'?') {
            qsizetype end = i + 1;
            while (end < sql.size() && sql[end].isDigit())
                ++end;
            // "? ?5 ?" is numbered 1, 5, 6, and "?3 ?" is numbered 3, 4.
            const int number = end > i + 1 ? sql.mid(i + 1, end - i - 1).toInt() : highest + 1;
            highest = std::max(highest, number);
            found.append({Kind::Placeholder, i, end, number});
            i = end;
        } else if (isWordStart(c)) {
            qsizetype end = i + 1;
            while (end < sql.size() && isWordPart(sql[end]))
                ++end;
            // x'…', a blob: one token with its text.
            if (end == i + 1 && (c == u'x' || c == u'X') && end < sql.size() && sql[end] == u'\'')
                end = endOfQuoted(sql, end, u'\'');
            found.append({Kind::Word, i, end});
            i = end;
        } else {
            // Operators, dots and digits each become a one-character token.
            const Kind kind = c == u'('   ? Kind::Open
                              : c == u')' ? Kind::Close
                              : c == u',' ? Kind::Comma
                              : c == u';' ? Kind::Semicolon
                                          : Kind::Other;
            found.append({kind, i, i + 1});
            ++i;
        }
    }
    return found;
}

// Reader holds references, so it must not outlive the text or the token list. In translateSql both
// are locals that outlive it.
class Reader {
public:
    Reader(const QString& sql, const QList<Token>& tokens)
        : m_sql(sql)
        , m_tokens(tokens) {}

    // For a position out of range or a token that is not a word, the result is empty, so callers
    // may look at t - 1 or t + 3 without checking.
    QString word(qsizetype at) const {
        if (at < 0 || at >= m_tokens.size() || m_tokens[at].kind != Kind::Word)
            return {};
        return m_sql.mid(m_tokens[at].start, m_tokens[at].end - m_tokens[at].start).toUpper();
    }
    // No bounds check is done; callers pass the index of an existing token.
    QString text(qsizetype at) const {
        return m_sql.mid(m_tokens[at].start, m_tokens[at].end - m_tokens[at].start);
    }
    // A table's name at `at`, less a schema before it ("main.Tx").
    QString tableAt(qsizetype at) const {
        // For "main.Tx" the tokens are main, '.', Tx, and Tx is returned.
        if (at + 2 < m_tokens.size() && m_sql.mid(m_tokens[at + 1].start, 1) == u'.' &&
            m_tokens[at + 2].kind == Kind::Word)
            return text(at + 2);
        return at < m_tokens.size() && m_tokens[at].kind == Kind::Word ? text(at) : QString();
    }

private:
    const QString& m_sql;
    const QList<Token>& m_tokens;
};

// Where the terms of an ORDER BY end: a keyword that follows them, or the end of their parenthesis.
bool endsOrderTerms(const QString& upperWord) {
    static const QStringList Following = {QStringLiteral("LIMIT"),     QStringLiteral("OFFSET"),
                                          QStringLiteral("FOR"),       QStringLiteral("UNION"),
                                          QStringLiteral("EXCEPT"),    QStringLiteral("INTERSECT"),
                                          QStringLiteral("RETURNING"), QStringLiteral("ON"),
                                          QStringLiteral("FETCH"),     QStringLiteral("WINDOW")};
    return Following.contains(upperWord);
}

// The null order to add after the term that ends at token `last`, or nothing when it has one.
QString nullOrderAfter(const Reader& reader, qsizetype last) {
    const QString lastWord = reader.word(last);
    if (lastWord == u"FIRST" || lastWord == u"LAST")
        return {};
    return lastWord == u"DESC" ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
}
} // namespace

TranslatedSql translateSql(const QString& sql) {
    const QList<Token> all = tokens(sql);
    const Reader reader(sql, all);
    TranslatedSql out;

    // Insertions into the text, by position: placeholders replaced, null orders added.
    struct Edit {
        qsizetype start;
        qsizetype end;
        QString text;
    };
    QList<Edit> edits;

    // The ORDER BY term lists open at each parenthesis depth.
    struct OrderList {
        int depth;
        qsizetype lastToken; // the last token of the current term, -1 before any
    };
    QList<OrderList> orders;
    int depth = 0;
    // Setting lastToken back to -1 makes a second call, such as at a closing bracket after a
    // comma, add nothing.
    auto endTerm = [&](OrderList& list) {
        if (list.lastToken >= 0) {
            const QString order = nullOrderAfter(reader, list.lastToken);
            if (!order.isEmpty())
                edits.append({all[list.lastToken].end, all[list.lastToken].end, order});
        }
        list.lastToken = -1;
    };
    // Only lists opened at the current depth close. Outer lists stay open.
    auto endOrdersAtDepth = [&]() {
        while (!orders.isEmpty() && orders.last().depth == depth) {
            endTerm(orders.last());
            orders.removeLast();
        }
    };

    for (qsizetype t = 0; t < all.size(); ++t) {
        const Token& token = all[t];
        const QString upper = reader.word(t);
        switch (token.kind) {
        case Kind::Placeholder:
            out.parameterCount = std::max(out.parameterCount, token.number);
            // The whole "?N" text is replaced, so "?" and "?3" both become a full "$N".
            edits.append({token.start, token.end, QStringLiteral("$%1").arg(token.number)});
            break;
        case Kind::Open:
            ++depth;
            break;
        case Kind::Close:
            // Lists opened inside the brackets close before depth drops. For "ORDER BY f(a)", the
            // ')' is then recorded as the term's last token at depth 0, and the NULL order follows
            // it.
            endOrdersAtDepth();
            --depth;
            break;
        case Kind::Semicolon:
            endOrdersAtDepth();
            break;
        case Kind::Comma:
            // continue skips the last-token update at the bottom, so the comma never counts as
            // part of the next term.
            if (!orders.isEmpty() && orders.last().depth == depth) {
                endTerm(orders.last());
                continue;
            }
            break;
        case Kind::Word: {
            const QString written = reader.text(t);
            // Only words with a capital letter are recorded. A later spelling with the same
            // lower-case form overwrites an earlier one.
            if (written != written.toLower())
                out.spellings.insert(written.toLower(), written);
            // The lists close before the keyword is recorded, so the NULL order goes before LIMIT
            // and not after it.
            if (!orders.isEmpty() && orders.last().depth == depth && endsOrderTerms(upper))
                endOrdersAtDepth();
            // BY opens the list and is skipped, so it never counts as a term token.
            if (upper == u"BY" && reader.word(t - 1) == u"ORDER") {
                orders.append({depth, -1});
                continue;
            }
            // This covers INSERT INTO, REPLACE INTO, and a three-word form such as INSERT OR
            // REPLACE INTO, where INSERT sits three tokens back.
            if (upper == u"INTO" && (reader.word(t - 1) == u"INSERT" || reader.word(t - 3) == u"INSERT" ||
                                     reader.word(t - 1) == u"REPLACE")) {
                const QString table = reader.tableAt(t + 1);
                if (!table.isEmpty() && !out.writtenTables.contains(table))
                    out.writtenTables << table;
            }
            // UPDATE does not count after DO or FOR, nor when SET follows it directly without a
            // table name.
            if ((upper == u"UPDATE" && reader.word(t - 1) != u"DO" && reader.word(t - 1) != u"FOR" &&
                 reader.word(t + 1) != u"SET") ||
                (upper == u"FROM" && reader.word(t - 1) == u"DELETE")) {
                const QString table = reader.tableAt(t + 1);
                if (!table.isEmpty() && !out.writtenTables.contains(table))
                    out.writtenTables << table;
            }
            break;
        }
        default:
            break;
        }
        // A term's last token, a closing parenthesis included, takes the null order after it.
        if (!orders.isEmpty() && orders.last().depth == depth)
            orders.last().lastToken = t;
    }
    // Lists still open at the end of the text, as in a statement without ';', close here with
    // their last term.
    while (!orders.isEmpty()) {
        endTerm(orders.last());
        orders.removeLast();
    }

    out.text = sql;
    // From the back, so the positions before each edit still hold.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start > b.start; });
    for (const Edit& edit : edits)
        out.text.replace(edit.start, edit.end - edit.start, edit.text);
    return out;
}
