/*
 * Builds the cheque-book purchase dialog: bank account, type, date, first and last serial, and
 * cost in a form, with Enter moving through them in that order and on to save. Typing in the first
 * serial fills the last one as the first plus 24, until the last box is typed in itself. Saving
 * hands the boxes' texts to ChequeBooks::buy and closes the dialog only when check() accepts the
 * result.
 */
#include "cheques/ui/Jchequebook.h"

#include "cheques/ChequeAccounts.h"
#include "cheques/ChequeBooks.h"
#include "cheques/ChequeSerial.h"
#include "data/Jdm.h"
#include "widgets/AmountEdit.h"
#include "widgets/AppContext.h"
#include "widgets/DateBox.h"
#include "widgets/Platform.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TJchequebook_frm::TJchequebook_frm(AppContext& context, const QString& account, QWidget* parent)
    : EntryDialog(QStringLiteral("支票购置"), QStringLiteral("支票本"), context.prompt, parent)
    , m_context(context) {
    setObjectName(QStringLiteral("Jchequebook_frm"));
    auto* layout = new QFormLayout(page());
    layout->setHorizontalSpacing(12);
    // Each caption is the buddy of its box, so its mnemonic moves focus to the box.
    auto addRow = [this, layout](const QString& label, QWidget* box) {
        auto* caption = new QLabel(label, page());
        caption->setBuddy(box);
        layout->addRow(caption, box);
    };
    m_account = new QComboBox(page());
    m_account->setObjectName(QStringLiteral("bookaccount"));
    for (const auto& [number, name] : ChequeAccounts::bankAccounts(context.jdm.db()))
        m_account->addItem(QStringLiteral("%1 %2").arg(number, name), number);
    // findData() gives -1 when `account` is not among the bank accounts; qMax then falls back to
    // the first item.
    m_account->setCurrentIndex(qMax(0, m_account->findData(account)));
    addRow(QStringLiteral("银行账户"), m_account);
    m_kind = new QComboBox(page());
    m_kind->setObjectName(QStringLiteral("bookkind"));
    m_kind->addItems(ChequeBooks::kinds());
    addRow(QStringLiteral("支票类型"), m_kind);
    m_date = new DateBox(page());
    m_date->setObjectName(QStringLiteral("bookdate"));
    m_date->setValue(context.platform.today());
    addRow(QStringLiteral("购置日期"), m_date);
    // One validator, owned by the dialog, serves both serial boxes: up to eight digits, nothing
    // else typed.
    const auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), this);
    m_first = new QLineEdit(page());
    m_first->setObjectName(QStringLiteral("bookfirst"));
    m_first->setValidator(digits);
    addRow(QStringLiteral("起始号码"), m_first);
    m_last = new QLineEdit(page());
    m_last->setObjectName(QStringLiteral("booklast"));
    m_last->setValidator(digits);
    addRow(QStringLiteral("终止号码"), m_last);
    m_cost = new AmountEdit(page());
    m_cost->setObjectName(QStringLiteral("bookcost"));
    addRow(QStringLiteral("工 本 费"), m_cost);

    QPushButton* save = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton1"), QStringLiteral("取消"));
    connect(save, &QPushButton::clicked, this, &TJchequebook_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_first, &QLineEdit::textEdited, this, [this] { followFirst(); });
    // Any edit of the last box, even clearing it, stops the following for the rest of the dialog's
    // life.
    connect(m_last, &QLineEdit::textEdited, this, [this] { m_lastTyped = true; });
    setEnterChain({m_account, m_kind, m_date, m_first, m_last, m_cost, save});
}

void TJchequebook_frm::followFirst() {
    if (m_lastTyped)
        return;
    // number() needs all eight digits, so a first serial still being typed yields nothing.
    const std::optional<qint64> first = ChequeSerial::number(m_first->text());
    // The usual book holds 25; a book of 50 has its last number typed.
    m_last->setText(first && *first + 24 <= 99999999 ? ChequeSerial::text(*first + 24) : QString());
}

void TJchequebook_frm::save() {
    // The texts are passed as typed; buy() decides whether they are acceptable.
    const ChequeBookForm form{m_account->currentData().toString(),
                              m_kind->currentText(),
                              m_date->value(),
                              m_first->text(),
                              m_last->text(),
                              m_cost->text()};
    // check() receives buy()'s result; the dialog stays open when it does not pass.
    if (check(ChequeBooks::buy(m_context.jdm.db(), form, m_context.jdm.context().loginUser)))
        accept();
}
