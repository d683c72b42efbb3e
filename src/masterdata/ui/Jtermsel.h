// The period pick: a year and a month, proposed from the current accounting period.
#pragma once

#include "masterdata/PickResults.h"
#include "widgets/EntryDialog.h"

#include <optional>

struct SignInContext;
class QSpinBox;

class TJtermsel_frm : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int FirstYear = 2000;
    static constexpr int LastYear = 5000;

    // A period before the books were started (year and month 0) shows the nearest bounds.
    TJtermsel_frm(const SignInContext& period, Prompt& prompt, QWidget* parent = nullptr);

    // Nothing until "确定".
    const std::optional<PickedPeriod>& picked() const { return m_picked; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSpinBox* m_year = nullptr;
    QSpinBox* m_month = nullptr;
    std::optional<PickedPeriod> m_picked;
};
