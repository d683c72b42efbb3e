#include "report/Expression.h"

#include "data/Money.h"

#include <algorithm>

namespace {

class Parser {
public:
    explicit Parser(const QString& text, qsizetype start = 0)
        : m_text(text)
        , m_pos(start) {}

    ExprPtr parseAll() {
        ExprPtr e = additive();
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("多余的内容“%1”").arg(m_text.mid(m_pos, 10)));
        return e;
    }

    // Parses an expression that ends with `close`; leaves the position after it.
    ExprPtr parseUntil(QChar close) {
        ExprPtr e = additive();
        skipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != close)
            fail(QStringLiteral("缺少“%1”").arg(close));
        ++m_pos;
        return e;
    }

    qsizetype position() const { return m_pos; }

    ExprPtr field() {
        // At '[': the dataset name runs to the first '.', the field name to ']'.
        const qsizetype start = m_pos++;
        const qsizetype dot = m_text.indexOf(u'.', m_pos);
        const qsizetype close = m_text.indexOf(u']', m_pos);
        if (close < 0)
            fail(QStringLiteral("“[”没有对应的“]”"), start);
        if (dot < 0 || dot > close)
            fail(QStringLiteral("字段引用“%1”应写成 [数据集.字段]").arg(m_text.mid(start, close - start + 1)),
                 start);
        auto node = std::make_shared<ExprNode>();
        node->kind = ExprNode::Kind::Field;
        node->dataset = m_text.mid(m_pos, dot - m_pos).trimmed();
        node->field = m_text.mid(dot + 1, close - dot - 1).trimmed();
        if (node->dataset.isEmpty() || node->field.isEmpty())
            fail(QStringLiteral("字段引用缺少数据集名或字段名"), start);
        m_pos = close + 1;
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what, qsizetype at = -1) const {
        throw ExpressionError{
            QStringLiteral("第 %1 个字符处%2").arg(QString::number((at < 0 ? m_pos : at) + 1), what)};
    }

    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool take(QChar c) {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    [[noreturn]] void failTooDeep() const {
        fail(QStringLiteral("表达式嵌套太深（最多 %1 层）").arg(Expression::MaxDepth));
    }

    // Counts the parser's own recursion, which parentheses deepen without adding nodes.
    class Nesting {
    public:
        explicit Nesting(Parser& parser)
            : m_parser(parser) {
            if (++m_parser.m_depth > Expression::MaxDepth)
                m_parser.failTooDeep();
        }
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& m_parser;
    };

    std::shared_ptr<ExprNode> operation(ExprNode::Kind kind, std::vector<ExprPtr> args) {
        auto node = std::make_shared<ExprNode>();
        node->kind = kind;
        for (const ExprPtr& a : args)
            node->height = std::max(node->height, a->height + 1);
        if (node->height > Expression::MaxDepth)
            failTooDeep();
        node->args = std::move(args);
        return node;
    }

    ExprPtr additive() {
        const Nesting nesting(*this);
        ExprPtr left = unary();
        for (;;) {
            if (take(u'+'))
                left = operation(ExprNode::Kind::Add, {left, unary()});
            else if (take(u'-'))
                left = operation(ExprNode::Kind::Subtract, {left, unary()});
            else
                return left;
        }
    }

    // A loop, not recursion: a long run of minus signs must end in an error, not a crash.
    ExprPtr unary() {
        int signs = 0;
        while (take(u'-'))
            if (++signs > Expression::MaxDepth)
                failTooDeep();
        ExprPtr e = primary();
        for (; signs > 0; --signs)
            e = operation(ExprNode::Kind::Negate, {e});
        return e;
    }

    ExprPtr literal(QVariant value) {
        auto node = std::make_shared<ExprNode>();
        node->value = std::move(value);
        return node;
    }

    ExprPtr primary() {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("表达式不完整"));
        const QChar c = m_text[m_pos];
        if (c == u'(') {
            ++m_pos;
            return parseUntil(u')');
        }
        if (c == u'[')
            return field();
        if (c == u'\'' || c == u'"')
            return literal(stringLiteral(c));
        if (c.isDigit() && c.unicode() <= '9')
            return number();
        if (c.isLetter() || c == u'_')
            return call();
        fail(QStringLiteral("不能识别的字符“%1”").arg(c));
    }

    QString stringLiteral(QChar quote) {
        const qsizetype start = m_pos++;
        QString s;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                    s += quote;
                    ++m_pos;
                    continue;
                }
                return s;
            }
            s += c;
        }
        fail(QStringLiteral("文字没有结束引号"), start);
    }

    ExprPtr number() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               ((m_text[m_pos].isDigit() && m_text[m_pos].unicode() <= '9') || m_text[m_pos] == u'.'))
            ++m_pos;
        const QString digits = m_text.mid(start, m_pos - start);
        if (!digits.contains(u'.')) {
            bool ok = false;
            const qint64 n = digits.toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("数字“%1”太大").arg(digits), start);
            return literal(QVariant::fromValue(n));
        }
        const auto money = Money::parse(digits);
        if (!money)
            fail(QStringLiteral("数字“%1”无效（最多两位小数）").arg(digits), start);
        return literal(QVariant::fromValue(*money));
    }

    ExprPtr call() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        const QString function = m_text.mid(start, m_pos - start);
        if (!take(u'('))
            fail(QStringLiteral("函数“%1”后缺少“(”").arg(function));
        std::vector<ExprPtr> args;
        if (!take(u')')) {
            for (;;) {
                args.push_back(additive());
                if (take(u')'))
                    break;
                if (!take(u','))
                    fail(QStringLiteral("函数“%1”的参数之间缺少“,”或结尾缺少“)”").arg(function));
            }
        }
        auto node = operation(ExprNode::Kind::Call, std::move(args));
        node->function = function;
        return node;
    }

    const QString& m_text;
    qsizetype m_pos;
    int m_depth = 0;
};

void collectInto(const ExprNode* node, QList<const ExprNode*>& calls, QList<const ExprNode*>& fields) {
    if (node->kind == ExprNode::Kind::Call)
        calls << node;
    if (node->kind == ExprNode::Kind::Field)
        fields << node;
    for (const ExprPtr& a : node->args)
        collectInto(a.get(), calls, fields);
}

} // namespace

namespace Expression {

ExprPtr parse(const QString& text) {
    if (text.trimmed().isEmpty())
        throw ExpressionError{QStringLiteral("表达式是空的")};
    return Parser(text).parseAll();
}

TextTemplate parseText(const QString& text) {
    TextTemplate parts;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            parts << TextPart{literal, nullptr};
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if ((c == u'[' || c == u'{' || c == u'}') && doubled) {
            literal += c;
            i += 2;
        } else if (c == u'[') {
            flush();
            Parser p(text, i);
            parts << TextPart{{}, p.field()};
            i = p.position();
        } else if (c == u'{') {
            flush();
            Parser p(text, i + 1);
            parts << TextPart{{}, p.parseUntil(u'}')};
            i = p.position();
        } else if (c == u'}') {
            throw ExpressionError{
                QStringLiteral("第 %1 个字符处的“}”没有对应的“{”（文字中的“}”请写成“}}”）").arg(i + 1)};
        } else {
            literal += c;
            ++i;
        }
    }
    flush();
    return parts;
}

void collect(const ExprPtr& node, QList<const ExprNode*>& calls, QList<const ExprNode*>& fields) {
    collectInto(node.get(), calls, fields);
}

} // namespace Expression
