/*
 * Password-change dialog for the signed-in user: three masked boxes of at most 10 characters over
 * the "Tuser" dataset. Checking and writing the change are left to PasswordChange::apply. A
 * verdict that check refuses keeps the dialog open for another try; success shows the done message
 * and accepts.
 */
#include "core/ui/Jpascha.h"

#include "core/PasswordChange.h"
#include "data/Jdm.h"
#include "widgets/Prompt.h"

#include <QLineEdit>
#include <QPushButton>

TJpascha_frm::TJpascha_frm(TJdm& jdm, Prompt& prompt, QWidget* parent)
    : EntryDialog(QStringLiteral("密码更改"), QStringLiteral("密码更改"), prompt, parent)
    , m_jdm(jdm)
    , m_users(jdm.makeDataset(QStringLiteral("Tuser"))) {
    setObjectName(QStringLiteral("Jpascha_frm"));
    m_users->open();

    auto box = [&](const QString& name) {
        auto* edit = new QLineEdit(page());
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(10);
        return edit;
    };
    m_old = box(QStringLiteral("oldpas"));
    m_new = box(QStringLiteral("newpas"));
    m_confirm = box(QStringLiteral("conpas"));
    layOutBoxes(IconKind::Password,
                {{QStringLiteral("旧 密 码"), m_old},
                 {QStringLiteral("新 密 码"), m_new},
                 {QStringLiteral("确认密码"), m_confirm}},
                160);

    QPushButton* ok = addButton(QStringLiteral("conbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton2"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &TJpascha_frm::confirmChange);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from old to new to confirm, then presses OK.
    setEnterChain({m_old, m_new, m_confirm, ok});
}

// Defined here, where Dataset is a complete type, so the unique_ptr can delete it.
TJpascha_frm::~TJpascha_frm() = default;

void TJpascha_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    // The focus is set on each show, so every opening starts in the old-password box.
    m_old->setFocus(Qt::ActiveWindowFocusReason);
}

void TJpascha_frm::confirmChange() {
    const Verdict verdict = PasswordChange::apply(*m_users, m_jdm.context().loginUser,
                                                  {m_old->text(), m_new->text(), m_confirm->text()});
    // A refused verdict returns early, leaving the typed text for correction.
    if (!check(verdict))
        return;
    prompt().message(PasswordChange::Done);
    QDialog::accept();
}
