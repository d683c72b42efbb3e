#include "masterdata/Jbansel.h"

TJbansel_frm::TJbansel_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickSpec{.caption = QStringLiteral("银行选择"),
                              .columns = {{QStringLiteral("Fbank"), 120}, {QStringLiteral("Facco")}}},
                 listed, parent) {
    setObjectName(QStringLiteral("Jbansel_frm"));
}
