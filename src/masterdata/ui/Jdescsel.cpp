/*
 * Lays out the description pick: number and name columns at their default widths, with a row
 * indicator and grouping, over the rows the caller opened.
 */
#include "masterdata/ui/Jdescsel.h"

TJdescsel_frm::TJdescsel_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickLayout{.caption = QStringLiteral("摘要选择"),
                                .columns = {{QStringLiteral("Fnumb")}, {QStringLiteral("Fname")}},
                                .rowIndicator = true,
                                .grouping = true},
                 listed, parent) {
    setObjectName(QStringLiteral("Jdescsel_frm"));
}
