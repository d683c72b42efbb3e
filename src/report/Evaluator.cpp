#include "report/Evaluator.h"

#include "data/ReportDataSource.h"
#include "report/ReportValue.h"

int fieldIndex(const ReportDataSource& source, const QString& name) {
    for (int i = 0; i < source.fieldCount(); ++i)
        if (source.field(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Evaluator::Evaluator(const FunctionTable& functions, const DataSources& sources)
    : m_functions(functions)
    , m_sources(sources) {}

void Evaluator::check(const ExprPtr& expression) const {
    checkNode(*expression, false);
}

void Evaluator::check(const TextTemplate& text) const {
    for (const TextPart& part : text)
        if (part.expression)
            check(part.expression);
}

void Evaluator::checkNode(const ExprNode& node, bool insideAggregate) const {
    if (node.kind == ExprNode::Kind::Field) {
        ReportDataSource* source = m_sources.value(node.dataset);
        if (!source)
            throw ExpressionError{QStringLiteral("没有名为“%1”的数据集").arg(node.dataset)};
        if (fieldIndex(*source, node.field) < 0)
            throw ExpressionError{QStringLiteral("数据集“%1”没有字段“%2”").arg(node.dataset, node.field)};
    }
    bool aggregate = insideAggregate;
    if (node.kind == ExprNode::Kind::Call) {
        const ReportFunction* f = m_functions.find(node.function);
        if (!f)
            throw ExpressionError{QStringLiteral("没有名为“%1”的函数").arg(node.function)};
        const int n = int(node.args.size());
        if (n < f->minArgs || n > f->maxArgs) {
            const QString expected = f->minArgs == f->maxArgs
                                         ? QString::number(f->minArgs)
                                         : QStringLiteral("%1 到 %2")
                                               .arg(QString::number(f->minArgs), QString::number(f->maxArgs));
            throw ExpressionError{QStringLiteral("函数“%1”需要 %2 个参数，这里有 %3 个")
                                      .arg(node.function, expected, QString::number(n))};
        }
        if (f->aggregate && insideAggregate)
            throw ExpressionError{QStringLiteral("统计函数“%1”不能套在另一个统计函数里").arg(node.function)};
        aggregate = aggregate || f->aggregate;
    }
    for (const ExprPtr& a : node.args)
        checkNode(*a, aggregate);
}

QVariant Evaluator::field(const ExprNode& node, const EvalScope& scope) const {
    ReportDataSource* source = m_sources.value(node.dataset);
    if (!source)
        throw ExpressionError{QStringLiteral("没有名为“%1”的数据集").arg(node.dataset)};
    const int index = fieldIndex(*source, node.field);
    if (index < 0)
        throw ExpressionError{QStringLiteral("数据集“%1”没有字段“%2”").arg(node.dataset, node.field)};
    const int row = scope.detailRow >= 0 && node.dataset == scope.detailDataset ? scope.detailRow
                                                                                : source->reportCurrentRow();
    if (row < 0 || row >= source->reportRowCount())
        return {};
    return source->reportValue(row, index);
}

QVariant Evaluator::call(const ExprNode& node, const EvalScope& scope) const {
    const ReportFunction* f = m_functions.find(node.function);
    if (!f)
        throw ExpressionError{QStringLiteral("没有名为“%1”的函数").arg(node.function)};
    QVariantList args;
    if (f->aggregate) {
        QVariantList values;
        if (scope.aggregateRows) {
            EvalScope rowScope = scope;
            for (int row : *scope.aggregateRows) {
                rowScope.detailRow = row;
                values << (node.args.empty() ? QVariant(true) : evaluate(node.args[0], rowScope));
            }
        }
        args << QVariant(values);
    } else {
        for (const ExprPtr& a : node.args)
            args << evaluate(a, scope);
    }
    try {
        return f->call(args, scope.context);
    } catch (const FunctionError& e) {
        throw ExpressionError{QStringLiteral("函数“%1”：%2").arg(node.function, e.message())};
    }
}

QVariant Evaluator::evaluate(const ExprPtr& expression, const EvalScope& scope) const {
    const ExprNode& node = *expression;
    using ReportValue::isNull;
    auto isNumber = [](const QVariant& v) { return ReportValue::isMoney(v) || ReportValue::isInteger(v); };
    try {
        switch (node.kind) {
        case ExprNode::Kind::Literal:
            return node.value;
        case ExprNode::Kind::Field:
            return field(node, scope);
        case ExprNode::Kind::Call:
            return call(node, scope);
        case ExprNode::Kind::Negate: {
            const QVariant v = evaluate(node.args[0], scope);
            if (isNull(v))
                return v;
            if (ReportValue::isInteger(v)) {
                qint64 negated = 0;
                if (__builtin_sub_overflow(qint64(0), v.toLongLong(), &negated))
                    throw MoneyOverflow();
                return QVariant::fromValue(negated);
            }
            if (ReportValue::isMoney(v))
                return QVariant::fromValue(-v.value<Money>());
            throw ExpressionError{QStringLiteral("“%1”不是数值，不能取负").arg(ReportValue::toText(v))};
        }
        case ExprNode::Kind::Add:
        case ExprNode::Kind::Subtract: {
            const QVariant a = evaluate(node.args[0], scope);
            const QVariant b = evaluate(node.args[1], scope);
            const bool numeric = (isNumber(a) || isNull(a)) && (isNumber(b) || isNull(b));
            if (node.kind == ExprNode::Kind::Add && !numeric)
                return ReportValue::toText(a) + ReportValue::toText(b);
            if (!numeric)
                throw ExpressionError{QStringLiteral("只能对数值做减法：“%1” - “%2”")
                                          .arg(ReportValue::toText(a), ReportValue::toText(b))};
            if (isNull(a) && isNull(b))
                return {};
            const bool add = node.kind == ExprNode::Kind::Add;
            if ((ReportValue::isInteger(a) || isNull(a)) && (ReportValue::isInteger(b) || isNull(b))) {
                qint64 result = 0;
                if (add ? __builtin_add_overflow(a.toLongLong(), b.toLongLong(), &result)
                        : __builtin_sub_overflow(a.toLongLong(), b.toLongLong(), &result))
                    throw MoneyOverflow();
                return QVariant::fromValue(result);
            }
            const Money ma = ReportValue::numberToMoney(a);
            const Money mb = ReportValue::numberToMoney(b);
            return QVariant::fromValue(add ? ma + mb : ma - mb);
        }
        }
    } catch (const MoneyOverflow&) {
        throw ExpressionError{QStringLiteral("金额超出范围")};
    }
    return {};
}

QString Evaluator::text(const TextTemplate& text, const EvalScope& scope) const {
    QString result;
    for (const TextPart& part : text)
        result += part.expression ? ReportValue::toText(evaluate(part.expression, scope)) : part.literal;
    return result;
}
