// The accounts list: the organization's cash box and bank accounts.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJaccount_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJaccount_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
};
