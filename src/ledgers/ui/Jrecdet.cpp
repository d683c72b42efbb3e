#include "ledgers/ui/Jrecdet.h"

#include "ledgers/ui/Jrecdetque.h"

TJrecdet_frm::TJrecdet_frm(AppContext& context, QWidget* parent)
    : BillDetailsWindow(DetailTwins::of(BillKind::Receipt), context, parent) {
    setObjectName(QStringLiteral("Jrecdet_frm"));
}

std::unique_ptr<BillDetailsQueryDialog> TJrecdet_frm::createQuery() {
    return std::make_unique<TJrecdetque_frm>(context(), this);
}
