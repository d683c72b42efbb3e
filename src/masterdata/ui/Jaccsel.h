// The account pick: a number typed or picked from the account list, the account's name shown
// beside it, and "确定" returning both.
#pragma once

#include "masterdata/PickResults.h"
#include "widgets/EntryDialog.h"

#include <optional>

struct AppContext;
class LookupEdit;
class QLineEdit;

class TJaccsel_frm : public EntryDialog {
    Q_OBJECT
public:
    TJaccsel_frm(AppContext& context, QWidget* parent = nullptr);

    // Nothing until "确定" succeeds.
    const std::optional<PickedAccount>& picked() const { return m_picked; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pickFromList();
    void showName();
    void confirm();

    AppContext& m_context;
    LookupEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    std::optional<PickedAccount> m_picked;
};
