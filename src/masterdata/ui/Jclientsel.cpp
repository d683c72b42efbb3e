/*
 * Lays out the client pick: number and name columns of widths 70 and 210, a resizable dialog, and
 * a dialog that closes itself when the list is empty.
 */
#include "masterdata/ui/Jclientsel.h"

TJclientsel_frm::TJclientsel_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickLayout{.caption = QStringLiteral("客户资料"),
                                .columns = {{QStringLiteral("Fnumb"), 70}, {QStringLiteral("Fname"), 210}},
                                .closesWhenEmpty = true,
                                .sizeable = true},
                 listed, parent) {
    setObjectName(QStringLiteral("Jclientsel_frm"));
}
