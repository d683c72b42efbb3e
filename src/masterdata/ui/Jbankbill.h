// The bank-form templates list ("银行单据"): a template per bank form, and "设计" on its file.
#pragma once

#include "records/ui/RecordListWindow.h"

class TJbankbill_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJbankbill_frm(AppContext& context, QWidget* parent = nullptr);
    ~TJbankbill_frm() override;

protected:
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override;
    void design() override;

private:
    // What the designer offers besides the organization profile, without rows.
    std::unique_ptr<Dataset> m_accounts;
    std::unique_ptr<Dataset> m_payments;
};
