// The sign-in dialog: proposes the remembered user name, signs in, and remembers a name on "保存".
// When the books' server wants a password nothing gave, it asks for it in a dialog of its own.
#pragma once

#include "core/SignIn.h"
#include "widgets/EntryDialog.h"

class QLineEdit;
class TJdm;

class TJlogin_frm : public EntryDialog {
    Q_OBJECT
public:
    // The per-user setting that stands for the remembered name.
    static inline const QString SettingsOrganization = QStringLiteral("Tolm_cv");
    static inline const QString SettingsKey = QStringLiteral("loguser");

    TJlogin_frm(TJdm& jdm, Prompt& prompt, StoreAddress store, QWidget* parent = nullptr);
    const SignInResult& result() const { return m_result; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void saveUserName();
    void signIn();

    TJdm& m_jdm;
    StoreAddress m_store;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    SignInResult m_result;
};
