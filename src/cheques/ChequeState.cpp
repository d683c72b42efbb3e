/*
 * Gives each cheque state its register label, maps labels back to states, and decides which steps
 * the register allows between states. fromText() searches all() comparing labels, so it finds only
 * states listed there whose text() matches exactly. allowed() accepts no step out of Settled,
 * Voided or Lost, so those three end a cheque's course, and isFree() names the states a payment
 * may still write a cheque from.
 */
#include "cheques/ChequeState.h"

const QList<ChequeState>& ChequeStates::all() {
    // This order drives both the register's state filter and the search in fromText().
    static const QList<ChequeState> states{ChequeState::Blank,   ChequeState::Claimed, ChequeState::Issued,
                                           ChequeState::Settled, ChequeState::Voided,  ChequeState::Lost};
    return states;
}

QString ChequeStates::text(ChequeState state) {
    switch (state) {
    case ChequeState::Blank:
        return QStringLiteral("空白");
    case ChequeState::Claimed:
        return QStringLiteral("已领用");
    case ChequeState::Issued:
        return QStringLiteral("已签发");
    case ChequeState::Settled:
        return QStringLiteral("已报销");
    case ChequeState::Voided:
        return QStringLiteral("作废");
    case ChequeState::Lost:
        return QStringLiteral("挂失");
    }
    // Reached only for a value outside the enum; it yields an empty label, which fromText() never
    // maps back.
    return {};
}

// Example: "已签发" gives Issued; a trimmed-differently or unknown label gives nothing.
std::optional<ChequeState> ChequeStates::fromText(const QString& text) {
    for (const ChequeState s : all())
        if (ChequeStates::text(s) == text)
            return s;
    return std::nullopt;
}

bool ChequeStates::allowed(ChequeState from, ChequeState to) {
    // The states a cheque can still be voided or reported lost from; once settled, voided or lost,
    // no case below accepts it as `from`.
    const bool beforeSettled =
        from == ChequeState::Blank || from == ChequeState::Claimed || from == ChequeState::Issued;
    switch (to) {
    case ChequeState::Claimed:
        return from == ChequeState::Blank;
    // A cheque may be written without being claimed first, as a payment does at the desk.
    case ChequeState::Issued:
        return isFree(from);
    case ChequeState::Settled:
        return from == ChequeState::Issued;
    case ChequeState::Voided:
    case ChequeState::Lost:
        return beforeSettled;
    case ChequeState::Blank:
        // No step brings a cheque back to blank.
        return false;
    }
    return false;
}

bool ChequeStates::isFree(ChequeState state) {
    return state == ChequeState::Blank || state == ChequeState::Claimed;
}
