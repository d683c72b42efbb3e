#include "report/ExpressionPlaceholder.h"

#include "report/ReportValue.h"

namespace {

bool isSum(const ExprNode& node) {
    return node.kind == ExprNode::Kind::Add || node.kind == ExprNode::Kind::Subtract;
}

QString label(const ExprNode& node, const FieldCaption& caption) {
    // An operand that is itself a sum keeps its parentheses, so "a-(b+c)" does not read "a-b+c".
    auto operand = [&](const ExprPtr& child) {
        const QString text = label(*child, caption);
        return isSum(*child) ? QStringLiteral("(%1)").arg(text) : text;
    };
    switch (node.kind) {
    case ExprNode::Kind::Literal:
        return ReportValue::toText(node.value);
    case ExprNode::Kind::Field: {
        const QString shown = caption ? caption(node.dataset, node.field) : QString();
        return shown.isEmpty() ? node.field : shown;
    }
    case ExprNode::Kind::Call: {
        QStringList args;
        for (const ExprPtr& arg : node.args)
            args << label(*arg, caption);
        return args.isEmpty() ? node.function : QStringLiteral("%1(%2)").arg(node.function, args.join(u','));
    }
    case ExprNode::Kind::Add:
        return label(*node.args[0], caption) + u'+' + operand(node.args[1]);
    case ExprNode::Kind::Subtract:
        return label(*node.args[0], caption) + u'-' + operand(node.args[1]);
    case ExprNode::Kind::Negate:
        return u'-' + operand(node.args[0]);
    }
    return {};
}

} // namespace

namespace ExpressionPlaceholder {

QString of(const ExprPtr& expression, const FieldCaption& caption) {
    return Open + label(*expression, caption) + Close;
}

QString ofText(const QString& itemText, const FieldCaption& caption) {
    QString shown;
    for (const TextPart& part : Expression::parseText(itemText))
        shown += part.expression ? of(part.expression, caption) : part.literal;
    return shown;
}

} // namespace ExpressionPlaceholder
