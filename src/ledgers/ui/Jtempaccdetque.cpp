#include "ledgers/ui/Jtempaccdetque.h"

#include "books/AccountingPeriod.h"
#include "data/Jdm.h"
#include "data/SchemaWidths.h"
#include "masterdata/ui/LookupBoxes.h"
#include "widgets/AppContext.h"
#include "widgets/LookupEdit.h"

#include <QPushButton>
#include <QSpinBox>

namespace {
QSpinBox* spinBox(const QString& objectName, int from, int to, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(from, to);
    box->setValue(value);
    return box;
}
} // namespace

TJtempaccdetque_frm::TJtempaccdetque_frm(AppContext& context, QWidget* parent)
    : EntryDialog(QStringLiteral("查询条件"), QStringLiteral("查询条件"), context.prompt, parent) {
    setObjectName(QStringLiteral("Jtempaccdetque_frm"));
    const JournalRequest proposed =
        JournalRequest::proposed(AccountingPeriod::current(context.jdm.context()));
    // Before the books are started the period is 0: the boxes show their nearest bounds.
    m_year = spinBox(QStringLiteral("tyea"), FirstYear, LastYear, proposed.year, page());
    m_startMonth = spinBox(QStringLiteral("tsmon"), 1, 12, proposed.startMonth, page());
    m_endMonth = spinBox(QStringLiteral("temon"), 1, 12, proposed.endMonth, page());
    m_number = new LookupEdit(page());
    m_number->setObjectName(QStringLiteral("accnumb"));
    m_number->setMaxLength(SchemaWidths::of(QStringLiteral("Taccount"), QStringLiteral("Fnumb")));
    m_name = new QLineEdit(page());
    m_name->setObjectName(QStringLiteral("accname"));
    m_name->setReadOnly(true);
    m_name->setAccessibleName(QStringLiteral("账户名称"));
    m_name->setMinimumWidth(200);
    LookupBoxes::showAccountName(context, m_number, m_name);

    layOutBoxes(std::nullopt,
                {{QStringLiteral("年度"), m_year},
                 {QStringLiteral("月份"), m_startMonth, m_endMonth, QStringLiteral("至")},
                 {QStringLiteral("账户"), m_number, m_name}},
                {.secondStretches = true});

    QPushButton* ok = addButton(QStringLiteral("conbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton2"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &TJtempaccdetque_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEnterChain({m_year, m_startMonth, m_endMonth, m_number, m_name, ok});
}

void TJtempaccdetque_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_year->setFocus(Qt::ActiveWindowFocusReason);
}

void TJtempaccdetque_frm::confirm() {
    JournalRequest request;
    request.year = m_year->value();
    request.startMonth = m_startMonth->value();
    request.endMonth = m_endMonth->value();
    request.accountNumber = m_number->text();
    request.accountName = m_name->text();
    if (!check(request.check()))
        return;
    m_request = request;
    accept();
}
