#include "ledgers/ui/Jrecdetque.h"

TJrecdetque_frm::TJrecdetque_frm(AppContext& context, QWidget* parent)
    : BillDetailsQueryDialog(DetailTwins::of(BillKind::Receipt), context, parent) {
    setObjectName(QStringLiteral("Jrecdetque_frm"));
}
