// The list of the vendors, to whom the cashier pays.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJvender_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJvender_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
};
