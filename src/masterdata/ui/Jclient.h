// The list of the clients, from whom the cashier receives money.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJclient_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJclient_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
};
