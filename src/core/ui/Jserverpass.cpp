/*
 * Dialog asking for the database server's password: a label with the store's display text and one
 * masked box. ask() runs it modally and returns the typed text on accept, or nullopt on cancel. An
 * accepted empty password is therefore still a value, distinct from cancelling.
 */
#include "core/ui/Jserverpass.h"

#include "data/StoreAddress.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TJserverpass_frm::TJserverpass_frm(const StoreAddress& store, Prompt& prompt, QWidget* parent)
    : EntryDialog(QStringLiteral("服务器密码"), QStringLiteral("服务器密码"), prompt, parent) {
    setObjectName(QStringLiteral("Jserverpass_frm"));
    auto* server = new QLabel(store.displayText(), page());
    server->setObjectName(QStringLiteral("serverlab"));
    m_password = new QLineEdit(page());
    m_password->setObjectName(QStringLiteral("serverpass"));
    m_password->setEchoMode(QLineEdit::Password);
    layOutBoxes(IconKind::Login, {{QStringLiteral("数据库"), server}, {QStringLiteral("密  码"), m_password}},
                220);
    QPushButton* ok = addButton(QStringLiteral("okbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cancelbtn"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEnterChain({m_password, ok});
    // The focus is set before exec, so typing starts in the password box.
    m_password->setFocus();
}

std::optional<QString> TJserverpass_frm::ask(const StoreAddress& store, Prompt& prompt, QWidget* parent) {
    TJserverpass_frm dialog(store, prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The box is read after exec while the dialog is still in scope.
    return dialog.m_password->text();
}
