// The fund report window ("资金报表"): the last report built, and "查询" to build one for a month.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJaccbal_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJaccbal_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    void query() override;
};
