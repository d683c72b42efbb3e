// The denominations a new cash count offers ("现金面值设置"), opened from the saved counts: added,
// revised and deleted like any described record.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJcashdenom_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJcashdenom_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
};
