// The list of common descriptions, the stock texts of a bill's description.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJdesc_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJdesc_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
};
