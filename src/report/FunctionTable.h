// The functions templates may call, with the group, parameter names and description the
// designer lists. The engine's own functions come built in; the program adds its own at start.
#pragma once

#include "data/Money.h"
#include "io/TesvorError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// What a function may know of the report while it runs.
struct FunctionContext {
    int page = 0;
    int pageCount = 0;
    QDate today;
};

// A function that cannot work on its arguments throws this with a plain message.
class FunctionError : public TesvorError {
public:
    using TesvorError::TesvorError;
};

struct ReportFunction {
    QString name;
    QString group;
    QString parameters; // as the designer shows them: "货币符号,票据金额,倒数第几位"
    QString description;
    int minArgs = 0;
    int maxArgs = 0;
    // An aggregate gets one argument: the list of its argument's values over the detail rows.
    bool aggregate = false;
    std::function<QVariant(const QVariantList& args, const FunctionContext& context)> call;
};

namespace FunctionGroup {
inline const QString Aggregate = QStringLiteral("统计函数");
inline const QString Page = QStringLiteral("页码函数");
inline const QString Date = QStringLiteral("日期函数");
inline const QString Number = QStringLiteral("数字函数");
inline const QString Text = QStringLiteral("文本函数");
} // namespace FunctionGroup

class FunctionTable {
public:
    // A table holding the engine's functions.
    FunctionTable();

    // Replaces a function of the same name.
    void add(ReportFunction function);
    const ReportFunction* find(const QString& name) const;
    QStringList groups() const;
    QList<const ReportFunction*> functionsIn(const QString& group) const;

private:
    QList<ReportFunction> m_functions;
};

// Argument helpers for function implementations: they throw FunctionError naming the parameter.
namespace FunctionArgs {
Money money(const QVariantList& args, int index, const QString& parameter);
qint64 integer(const QVariantList& args, int index, const QString& parameter);
// nullopt for a null argument.
std::optional<QDate> date(const QVariantList& args, int index, const QString& parameter);
} // namespace FunctionArgs
