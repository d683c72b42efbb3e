/*
 * Keeps the installed link in one file-level pointer: install overwrites it and installed returns
 * it.
 */
#include "bills/SettlementLink.h"

namespace {
SettlementLink* current = nullptr;
}

SettlementLink* SettlementLink::installed() {
    return current;
}

void SettlementLink::install(SettlementLink* link) {
    current = link;
}
