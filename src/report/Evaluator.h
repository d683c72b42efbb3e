// Checks and evaluates expressions over the registered data sources: a field reads the detail
// row inside the detail band of its dataset and the dataset's current row everywhere else.
#pragma once

#include "report/Expression.h"
#include "report/FunctionTable.h"

#include <QHash>

class ReportDataSource;
using DataSources = QHash<QString, ReportDataSource*>;

struct EvalScope {
    QString detailDataset;                     // the main dataset of the detail band
    int detailRow = -1;                        // the row being printed inside the detail band, else -1
    const QList<int>* aggregateRows = nullptr; // the rows Sum, Count and Avg run over
    FunctionContext context;
};

class Evaluator {
public:
    Evaluator(const FunctionTable& functions, const DataSources& sources);

    // Throws ExpressionError for an unknown function or dataset or field, a wrong number of
    // arguments, or an aggregate inside an aggregate.
    void check(const ExprPtr& expression) const;
    void check(const TextTemplate& text) const;
    // Throws ExpressionError when a value does not suit its operation or function.
    QVariant evaluate(const ExprPtr& expression, const EvalScope& scope) const;
    QString text(const TextTemplate& text, const EvalScope& scope) const;

private:
    QVariant field(const ExprNode& node, const EvalScope& scope) const;
    QVariant call(const ExprNode& node, const EvalScope& scope) const;
    void checkNode(const ExprNode& node, bool insideAggregate) const;

    const FunctionTable& m_functions;
    const DataSources& m_sources;
};

// The index of the named field in the source, or -1.
int fieldIndex(const ReportDataSource& source, const QString& name);
