// The journal window ("日记账"): one account's movements over months of a year with running
// balances, built by "查询" into the work table that the grid shows and the template prints.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJtempaccdet_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJtempaccdet_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    void query() override;
};
