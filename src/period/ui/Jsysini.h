// The opening balances ("期初余额"): the balances entered before the books are started, and
// "启用", which starts the books with them and ends the program.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJsysini_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJsysini_frm(AppContext& context, QWidget* parent = nullptr);

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;

private:
    void startBooks();
};
