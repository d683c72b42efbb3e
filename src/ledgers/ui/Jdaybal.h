// The daily fund report window ("资金日报表"): the report of the day in the date box (today when it
// opens), rebuilt when the day or the tick box that hides the idle accounts changes; the sum rows
// are bold, and a cash balance that needs a look shows in colour with the reason as its tooltip.
// "现金盘点" counts the cash of the current cash account on the report's day; "盘点记录" lists the
// saved counts.
#pragma once

#include "records/ui/RecordListWindow.h"

class DateBox;
class QCheckBox;

class TJdaybal_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJdaybal_frm(AppContext& context, QWidget* parent = nullptr);

    QDate day() const;

protected:
    // "查询" (F12) builds the report again, for bills saved since it was built.
    void query() override;

private:
    void markRows();
    void countCash();
    void openCounts();

    DateBox* m_day = nullptr;
    QCheckBox* m_hideIdle = nullptr;
};
