#include "masterdata/ui/Jaccque.h"

TJaccque_frm::TJaccque_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickLayout{.caption = QStringLiteral("账户选择"),
                                .columns = {{QStringLiteral("Fnumb")}, {QStringLiteral("Fname"), 180}}},
                 listed, parent) {
    setObjectName(QStringLiteral("Jaccque_frm"));
}
