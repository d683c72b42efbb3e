/*
 * Keeps the fixed list of settlement ways in a function-local static, built once on first use, and
 * counts an empty text as no settlement given.
 */
#include "bills/Settlement.h"

const QStringList& Settlement::ways() {
    static const QStringList all{QStringLiteral("现金"),     QStringLiteral("转账支票"),
                                 QStringLiteral("现金支票"), QStringLiteral("电汇"),
                                 QStringLiteral("网银"),     QStringLiteral("银行汇票"),
                                 QStringLiteral("其他")};
    return all;
}

bool Settlement::isKnown(const QString& text) {
    return text.isEmpty() || ways().contains(text);
}
