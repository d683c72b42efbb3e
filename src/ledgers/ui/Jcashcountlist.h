// The saved cash counts ("现金盘点记录"), newest first: "修改" reopens the current count in its
// dialog, "删除" deletes it with its lines, "预览"/"打印" print it on the 现金盘点表, "面值设置" opens
// the denominations a new count offers.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJcashcountlist_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJcashcountlist_frm(AppContext& context, QWidget* parent = nullptr);
    ~TJcashcountlist_frm() override;

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;

private:
    // The lines the template prints are those of the current count.
    void followCurrentCount();
    void deleteCurrent();

    std::unique_ptr<Dataset> m_lines;
    DatasetRegistration m_linesRegistration;
};
