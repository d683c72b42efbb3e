#include "core/ui/Jlogin.h"

#include "core/ui/Jserverpass.h"
#include "data/Jdm.h"
#include "widgets/Prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {
QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, TJlogin_frm::SettingsOrganization);
}
} // namespace

TJlogin_frm::TJlogin_frm(TJdm& jdm, Prompt& prompt, StoreAddress store, QWidget* parent)
    : EntryDialog(QStringLiteral("登录"), QStringLiteral("用户登录"), prompt, parent)
    , m_jdm(jdm)
    , m_store(std::move(store)) {
    setObjectName(QStringLiteral("Jlogin_frm"));
    m_user = new QLineEdit(QStringLiteral("SA"), page());
    m_user->setObjectName(QStringLiteral("Luser"));
    m_user->setMaxLength(10);
    m_password = new QLineEdit(QStringLiteral("482915"), page());
    m_password->setObjectName(QStringLiteral("lpass"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(10);
    layOutBoxes(IconKind::Login, {{QStringLiteral("用户名"), m_user}, {QStringLiteral("密  码"), m_password}},
                180);

    QPushButton* save = addButton(QStringLiteral("cxButton1"), QStringLiteral("保存"));
    QPushButton* login = addButton(QStringLiteral("logbtn"), QStringLiteral("登录"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton2"), QStringLiteral("取消"));
    connect(save, &QPushButton::clicked, this, &TJlogin_frm::saveUserName);
    connect(login, &QPushButton::clicked, this, &TJlogin_frm::signIn);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEnterChain({m_user, m_password, login});

    // The remembered name replaces "SA" unless it is empty.
    SignInContext& ctx = m_jdm.context();
    ctx.loginUser = userSettings().value(SettingsKey).toString();
    if (!ctx.loginUser.isEmpty())
        m_user->setText(ctx.loginUser);
}

void TJlogin_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_user->setFocus(Qt::ActiveWindowFocusReason);
}

void TJlogin_frm::saveUserName() {
    QSettings settings = userSettings();
    settings.setValue(SettingsKey, m_user->text());
    settings.sync();
    // A setting that could not be written is not reported; the name is merely not remembered.
    prompt().information(QStringLiteral("系统提示：保存成功！"));
}

void TJlogin_frm::signIn() {
    m_result = SignIn::attempt(m_jdm, m_store, m_user->text(), m_password->text());
    if (m_result.serverPasswordNeeded) {
        // Kept only once it let someone in, so a mistyped one is asked for again.
        if (const std::optional<QString> serverPassword = TJserverpass_frm::ask(m_store, prompt(), this)) {
            const StoreAddress withPassword = m_store.withPassword(*serverPassword);
            m_result = SignIn::attempt(m_jdm, withPassword, m_user->text(), m_password->text());
            if (!m_result.refusal)
                m_store = withPassword;
        }
    }
    if (check(m_result.refusal))
        QDialog::accept();
}
