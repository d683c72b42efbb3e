/*
 * Lays out the vendor pick: number and name columns of widths 70 and 210 in a resizable dialog.
 */
#include "masterdata/ui/Jvendersel.h"

TJvendersel_frm::TJvendersel_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickLayout{.caption = QStringLiteral("供应商选择"),
                                .columns = {{QStringLiteral("Fnumb"), 70}, {QStringLiteral("Fname"), 210}},
                                .sizeable = true},
                 listed, parent) {
    setObjectName(QStringLiteral("Jvendersel_frm"));
}
