// The chart of subjects ("会计科目"): the accountant's subjects that vouchers may name, kept by hand
// or imported from the spreadsheet the accountant exports ("导入…").
#pragma once

#include "records/ui/RecordListWindow.h"

class TJsubject_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJsubject_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;

private:
    void importChart();
};
