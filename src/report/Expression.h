// The expression language of templates, parsed into a tree: [数据集.字段], 'text' and number
// literals, + and - (joining texts, adding numbers), function calls, parentheses.
// A text item's content is literal text in which [数据集.字段] and {expression} are replaced.
#pragma once

#include "io/TesvorError.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct ExprNode {
    enum class Kind { Literal, Field, Call, Add, Subtract, Negate };
    Kind kind = Kind::Literal;
    QVariant value;                                    // Literal
    QString dataset, field;                            // Field
    QString function;                                  // Call
    std::vector<std::shared_ptr<const ExprNode>> args; // Call arguments, operands
    // Levels in this subtree. The parser keeps it below MaxDepth, so walking a tree
    // recursively cannot exhaust the stack.
    int height = 1;
};
using ExprPtr = std::shared_ptr<const ExprNode>;

// One part of a text item: literal text, or an expression whose value is shown.
struct TextPart {
    QString literal;
    ExprPtr expression;
};
using TextTemplate = QList<TextPart>;

// An expression that does not parse or cannot be evaluated; the message says what is wrong where.
class ExpressionError : public TesvorError {
public:
    using TesvorError::TesvorError;
};

namespace Expression {

// The deepest nesting of parentheses, calls, signs and operators an expression may have.
inline constexpr int MaxDepth = 200;

// Throws ExpressionError with a message that says what is wrong where.
ExprPtr parse(const QString& text);
TextTemplate parseText(const QString& text);
// Every function name and [数据集.字段] the tree uses, for checks before evaluation.
void collect(const ExprPtr& node, QList<const ExprNode*>& calls, QList<const ExprNode*>& fields);

} // namespace Expression
