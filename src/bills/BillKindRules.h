// Receipts and payments are twins: one description of their lists, entry dialogs, checks and
// numbering, holding the points in which the two kinds differ. The windows read it instead of
// asking which kind they show.
#pragma once

#include "books/BillKind.h"

#include <QList>
#include <QString>

// A column of a bill list; width 0 leaves the grid's own.
struct BillColumn {
    QString field;
    int width = 0;
};

// The checks of a bill's save; each kind runs its own in its own order.
enum class BillCheck {
    DateGiven,        // the date box is not empty
    DateInPeriod,     // the date is not before the period's first day
    DescriptionGiven, // the description is not empty
    AmountValid,      // the amount reads as money and is not zero
};

// The points in which the receipt and payment bills differ.
struct BillKindDescription {
    BillKind kind;
    // The list.
    QString dataset;           // "Trecbill": the dataset of the list's rows
    QString listName;          // "Jrecbill_frm"
    QString listCaption;       // "收款单据": the list's header
    QString title;             // "收款单": the list's title, the entry dialog's caption and page
    QString dayButton;         // "日收款": today's bills of the account
    QString groupName;         // "gb": the group box around the grid
    QList<BillColumn> columns; // in order
    bool plainSums;            // the amount's footer and group sums without the display format
    // The entry dialog.
    QString entryName;        // "Jrecbillar_frm"
    QString boxPrefix;        // "c": the boxes are "cvouc", "cdesc", ...
    QString descriptionLabel; // "摘    要"
    QString dateLabel;        // "收款日期"
    QString amountLabel;      // "金 额"
    QString payeeBox;         // "ccliname"
    QString payeeLabel;       // "对方单位"
    // A payment names its payee's bank: the entry's detail boxes, the transfer button and the
    // vendor pick, the list's payee band and its bank forms. A receipt names only its counterpart,
    // picked from the clients.
    bool payeeBankDetails;
    // The save.
    QList<BillCheck> checks;
    QString emptyDateMessage;
    QString earlyDateMessage;
    QString zeroAmountMessage;
    // The numbering: the kind's columns of Tbillnumber.
    QString prefixColumn;  // "Frecbillprofix": the number's prefix
    QString counterColumn; // "Frecbillcurnum": the last number drawn
};

namespace BillKindRules {
const BillKindDescription& of(BillKind kind);
} // namespace BillKindRules
