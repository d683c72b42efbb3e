// The list of users who may sign in, with their rights as check marks.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJuser_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJuser_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
};
