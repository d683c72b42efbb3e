// The bank-form templates an account is offered, as the rows of `Tpaybank`: one per template
// whose bank text equals the account's bank (a cash account has none); and the strip's items
// made from them, sorted by name as a Chinese reader looks a name up.
#pragma once

#include "bills/BillQueries.h"

#include <QList>
#include <QString>

class Dataset;

// One item of the strip: the template's name and its row in `Tpaybank`.
struct StripItem {
    QString caption;
    int row = -1;

    friend bool operator==(const StripItem&, const StripItem&) = default;
};

namespace BankFormTemplates {
BillQuery of(const QString& account);
// A fresh payment list offers none.
BillQuery none();
QList<StripItem> stripItems(Dataset& templates);
} // namespace BankFormTemplates
