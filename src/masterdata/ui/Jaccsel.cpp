#include "masterdata/ui/Jaccsel.h"

#include "data/Jdm.h"
#include "data/SchemaWidths.h"
#include "masterdata/AccountPickRules.h"
#include "masterdata/ui/Picks.h"
#include "widgets/AppContext.h"
#include "widgets/LookupEdit.h"

#include <QPushButton>

TJaccsel_frm::TJaccsel_frm(AppContext& context, QWidget* parent)
    : EntryDialog(QStringLiteral("账户选择"), QStringLiteral("账  户"), context.prompt, parent)
    , m_context(context) {
    setObjectName(QStringLiteral("Jaccsel_frm"));
    m_number = new LookupEdit(page());
    m_number->setObjectName(QStringLiteral("anumb"));
    m_number->setMaxLength(SchemaWidths::of(QStringLiteral("Taccount"), QStringLiteral("Fnumb")));
    m_name = new QLineEdit(page());
    m_name->setObjectName(QStringLiteral("aname"));
    m_name->setReadOnly(true);
    layOutBoxes(IconKind::Account, {{QStringLiteral("编  码"), m_number}, {QStringLiteral("名  称"), m_name}},
                220);

    QPushButton* ok = addButton(QStringLiteral("conbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cancelbtn"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &TJaccsel_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_number, &LookupEdit::buttonClicked, this, &TJaccsel_frm::pickFromList);
    connect(m_number, &LookupEdit::focusLeft, this, &TJaccsel_frm::showName);
    setEnterChain({m_number, m_name, ok});
}

void TJaccsel_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_number->setFocus(Qt::ActiveWindowFocusReason);
}

void TJaccsel_frm::pickFromList() {
    // The name follows when the focus leaves the box, as for a typed number.
    if (const std::optional<ListedAccNumb> listed = pickListedAccount(m_context, this))
        m_number->setText(listed->number);
}

void TJaccsel_frm::showName() {
    if (!m_number->text().isEmpty())
        m_name->setText(AccountPickRules::nameOf(m_context.jdm.db(), m_number->text()));
}

void TJaccsel_frm::confirm() {
    // The focus usually left the number box on its way here; looking again covers a click that
    // did not move it.
    showName();
    if (!check(AccountPickRules::confirm(m_number->text(), m_name->text())))
        return;
    m_picked = PickedAccount{m_number->text(), m_name->text()};
    accept();
}
