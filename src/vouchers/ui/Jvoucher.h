// The voucher hand-over window ("凭证生成"): the month and the choices of how vouchers are made in
// its band, the vouchers of the month as they would go (with the bills and vouchers to complete
// first), the hand-overs made so far in the grid. "交接" writes the file and marks the bills after
// a copy of the book; "撤回" takes a hand-over back whole while the accountant has not taken it,
// "会计已接收" marks that the accountant took it. "预览" and "打印" show the current voucher on the
// 记账凭证 form.
#pragma once

#include "records/ui/RecordListWindow.h"
#include "report/MemoryDataSource.h"
#include "vouchers/VoucherHandOver.h"

class QComboBox;
class QDateEdit;
class QListWidget;
class QTableWidget;

class TJvoucher_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJvoucher_frm(AppContext& context, QWidget* parent = nullptr);

    const VoucherDraft& draft() const { return m_draft; }

protected:
    void activated() override;

private:
    VoucherRequest request() const;
    void makeDraft();
    void handOver();
    void withdraw();
    void markTaken();
    // The current voucher of the list registered as 记账凭证 and prepared; false after saying why not.
    bool prepareVoucher();

    QDateEdit* m_month = nullptr;
    QComboBox* m_grouping = nullptr;
    QComboBox* m_words = nullptr;
    QTableWidget* m_vouchers = nullptr;
    QListWidget* m_problems = nullptr;
    VoucherDraft m_draft;
    MemoryDataSource m_form;
    DatasetRegistration m_formRegistration;
};
