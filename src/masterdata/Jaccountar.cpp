#include "masterdata/Jaccountar.h"

#include "data/Dataset.h"
#include "masterdata/AccountRules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TJaccountar_frm::TJaccountar_frm(Dataset& accounts, EntryMode mode, Prompt& prompt, QWidget* parent)
    : EntryDialog(QStringLiteral("账户"), QStringLiteral("账户信息"), prompt, parent)
    , m_accounts(accounts)
    , m_mode(mode) {
    setObjectName(QStringLiteral("Jaccountar_frm"));
    auto* form = new QFormLayout(page());
    form->setHorizontalSpacing(12);
    auto row = [&](QWidget* box, const QString& label) {
        auto* caption = new QLabel(label, page());
        caption->setBuddy(box);
        form->addRow(caption, box);
    };
    auto edit = [&](const QString& name, int maxLength) {
        auto* e = new QLineEdit(page());
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setMinimumWidth(260);
        return e;
    };
    m_type = new QComboBox(page());
    m_type->setObjectName(QStringLiteral("atype"));
    m_type->addItems({AccountRules::Cash, AccountRules::BankDeposit});
    m_number = edit(QStringLiteral("anumb"), 10);
    m_name = edit(QStringLiteral("aname"), 40);
    m_bank = edit(QStringLiteral("abank"), 40);
    m_account = edit(QStringLiteral("aacco"), 30);
    row(m_type, QStringLiteral("类  型"));
    row(m_number, QStringLiteral("编  码"));
    row(m_name, QStringLiteral("名  称"));
    row(m_bank, QStringLiteral("开户行"));
    row(m_account, QStringLiteral("账  号"));

    QPushButton* saveButton = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(QStringLiteral("cancelbtn"), QStringLiteral("取消"));
    connect(saveButton, &QPushButton::clicked, this, &TJaccountar_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setEnterChain({m_type, m_number, m_name});
    // A cash account has no bank: Enter in the name goes straight to the save button.
    setEnterNext(m_name, [this, saveButton]() -> QWidget* {
        return m_type->currentText() == AccountRules::Cash ? static_cast<QWidget*>(saveButton) : m_bank;
    });
    setEnterChain({m_bank, m_account, saveButton});

    if (m_mode == EntryMode::Revise) {
        m_type->setCurrentText(accounts.currentValue(QStringLiteral("Ftype")).toString());
        m_number->setText(accounts.currentValue(QStringLiteral("Fnumb")).toString());
        m_name->setText(accounts.currentValue(QStringLiteral("Fname")).toString());
        m_bank->setText(accounts.currentValue(QStringLiteral("Fbank")).toString());
        m_account->setText(accounts.currentValue(QStringLiteral("Facco")).toString());
    }
}

void TJaccountar_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_type->setFocus(Qt::ActiveWindowFocusReason);
}

void TJaccountar_frm::save() {
    const AccountForm form{m_type->currentText(), m_number->text(), m_name->text(), m_bank->text(),
                           m_account->text()};
    if (!check(AccountRules::save(m_accounts, m_mode, form)))
        return;
    if (m_mode == EntryMode::Revise) {
        QDialog::accept();
        return;
    }
    for (QLineEdit* box : {m_number, m_name, m_bank, m_account})
        box->clear();
    m_type->setFocus(Qt::OtherFocusReason);
}
