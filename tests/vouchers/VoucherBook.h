// A delivered database with the subjects of a small organization: a cash account (1001 库存现金)
// and a bank account (1002.01 银行存款-工行), a client and a vendor with their 往来科目, a chart with
// one subject that is not a leaf, and four bills of March 2024 (a receipt, a payment, cash paid
// into the bank on both accounts) and one of April.
#pragma once

#include "support/TempDatabase.h"

#include <QStringList>

namespace VoucherBook {
void setUp(const TempDatabase& t);
// "number:Fvouc:batch" of every bill by its number, "-" for null.
QStringList marks(const TempDatabase& t);
} // namespace VoucherBook
