#include "masterdata/ui/Jbansel.h"

// The bank account number is shown whole: it is what tells two accounts at one bank apart.
TJbansel_frm::TJbansel_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickLayout{.caption = QStringLiteral("银行选择"),
                                .columns = {{QStringLiteral("Fbank"), 120}, {QStringLiteral("Facco"), 180}}},
                 listed, parent) {
    setObjectName(QStringLiteral("Jbansel_frm"));
}
