// The receipt and payment details are twins: one description of the list and its query dialog,
// parameterised by the points in which the two differ.
#pragma once

#include "ledgers/BillDetails.h"
#include "records/RecordList.h"

// The points in which the receipt and payment details differ.
struct DetailTwin {
    BillKind kind;
    QString title;             // caption and header band, and the name templates see the rows by
    QString grid;              // "recdetgrid"
    QString reportTemplate;    // "recdet.apt"
    QString counterpartBox;    // the query dialog's counterpart box: "cliname"
    QString counterpartLabel;  // "付款人"
    QList<ListColumn> columns; // in order, with their widths
};

namespace DetailTwins {
const DetailTwin& of(BillKind kind);

// The details window over the bills that `shown` selects.
RecordList list(const DetailTwin& twin, const BillDetailFilter& shown);
} // namespace DetailTwins
