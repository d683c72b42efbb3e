// The recycle bin window ("回收站"): the deleted bills of the kinds the signed-in user may enter,
// with who deleted them and when; "恢复" puts the current one back into its list, "清空" ends them
// all after asking. Who may restore and who may empty is BillBin's rule.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJbillbin_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJbillbin_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    // "查询" (F12) reads the bin again, for deletions made at another seat.
    void query() override;

private:
    void restoreCurrent();
    void emptyBin();
};
