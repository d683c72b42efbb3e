// The journal query ("查询条件"): the year, the range of months and the account a journal is
// built for. It proposes the current year from January to the current month.
#pragma once

#include "ledgers/JournalRequest.h"
#include "widgets/EntryDialog.h"

#include <optional>

struct AppContext;
class LookupEdit;
class QLineEdit;
class QSpinBox;

class TJtempaccdetque_frm : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int FirstYear = 2000;
    static constexpr int LastYear = 5000;

    explicit TJtempaccdetque_frm(AppContext& context, QWidget* parent = nullptr);

    // What "确定" accepted; nothing when the dialog was cancelled or closed.
    const std::optional<JournalRequest>& request() const { return m_request; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    QSpinBox* m_year = nullptr;
    QSpinBox* m_startMonth = nullptr;
    QSpinBox* m_endMonth = nullptr;
    LookupEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    std::optional<JournalRequest> m_request;
};
