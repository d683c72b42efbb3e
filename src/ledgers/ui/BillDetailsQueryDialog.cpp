#include "ledgers/ui/BillDetailsQueryDialog.h"

#include "data/Jdm.h"
#include "data/SchemaWidths.h"
#include "masterdata/ui/LookupBoxes.h"
#include "widgets/AppContext.h"
#include "widgets/DateBox.h"
#include "widgets/LookupEdit.h"

#include <QPushButton>

BillDetailsQueryDialog::BillDetailsQueryDialog(const DetailTwin& twin, AppContext& context, QWidget* parent)
    : EntryDialog(QStringLiteral("查询条件"), QStringLiteral("查询条件"), context.prompt, parent) {
    const SignInContext& signedIn = context.jdm.context();
    m_from = new DateBox(page());
    m_from->setObjectName(QStringLiteral("sdate"));
    m_from->setValue(signedIn.accStartDate);
    m_to = new DateBox(page());
    m_to->setObjectName(QStringLiteral("edate"));
    m_to->setValue(signedIn.accEndDate);
    m_accountName = new QLineEdit(page());
    m_accountName->setObjectName(QStringLiteral("accname"));
    m_accountName->setReadOnly(true);
    m_account = LookupBoxes::accountWithName(context, page(), m_accountName);
    m_account->setObjectName(QStringLiteral("accnumb"));
    m_account->setMaxLength(SchemaWidths::of(QStringLiteral("Taccount"), QStringLiteral("Fnumb")));
    m_counterpart = twin.kind == BillKind::Receipt ? LookupBoxes::client(context, page())
                                                   : LookupBoxes::venderName(context, page());
    m_counterpart->setObjectName(twin.counterpartBox);
    m_counterpart->setMaxLength(SchemaWidths::of(QStringLiteral("Trecpaybill"), QStringLiteral("Fname")));

    layOutBoxes(std::nullopt,
                {{QStringLiteral("日  期"), m_from, m_to, QStringLiteral("至")},
                 {QStringLiteral("账  户"), m_account, m_accountName},
                 {.label = twin.counterpartLabel, .box = m_counterpart, .wholeLine = true}},
                {.boxWidth = 130, .secondWidth = 130, .spacing = 10});
    m_accountName->setAccessibleName(QStringLiteral("账户名称"));

    QPushButton* ok = addButton(QStringLiteral("conbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton2"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &BillDetailsQueryDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEnterChain({m_from, m_to, m_account, m_accountName, m_counterpart, ok});
}

void BillDetailsQueryDialog::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_from->setFocus(Qt::ActiveWindowFocusReason);
}

void BillDetailsQueryDialog::confirm() {
    const BillDetailFilter filter{m_from->value(), m_to->value(), m_account->text(), m_counterpart->text()};
    if (!check(BillDetails::check(filter)))
        return;
    m_filter = filter;
    accept();
}
