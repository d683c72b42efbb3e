// The states of a cheque in the register and the steps between them. A cheque moves forward only:
// 空白, 已领用, 已签发, 已报销; it may be voided (作废) or reported lost (挂失) from any state
// before 已报销, and stays there.
#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class ChequeState { Blank, Claimed, Issued, Settled, Voided, Lost };

namespace ChequeStates {
// In the order of the register's filter.
const QList<ChequeState>& all();
QString text(ChequeState state);
std::optional<ChequeState> fromText(const QString& text);
// Whether a step of the register may take a cheque from `from` to `to`.
bool allowed(ChequeState from, ChequeState to);
// Whether a payment may take a cheque in this state (a blank one, or one claimed for it).
bool isFree(ChequeState state);
} // namespace ChequeStates
