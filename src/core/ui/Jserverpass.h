// The small dialog that asks for the database server's password when the server wants one and
// neither the address nor a password file gave it; the sign-in window stays as it always was.
#pragma once

#include "widgets/EntryDialog.h"

#include <optional>

class QLineEdit;
class StoreAddress;

class TJserverpass_frm : public EntryDialog {
    Q_OBJECT
public:
    TJserverpass_frm(const StoreAddress& store, Prompt& prompt, QWidget* parent = nullptr);

    // The password typed, or none when the person cancels.
    static std::optional<QString> ask(const StoreAddress& store, Prompt& prompt, QWidget* parent);

private:
    QLineEdit* m_password = nullptr;
};
