// The query dialog of the receipt and payment details ("查询条件"): a date range, an account and
// a part of the counterpart's name; "确定" checks the range and returns what to list.
#pragma once

#include "ledgers/DetailTwins.h"
#include "widgets/EntryDialog.h"

#include <optional>

struct AppContext;
class DateBox;
class LookupEdit;
class QLineEdit;

class BillDetailsQueryDialog : public EntryDialog {
    Q_OBJECT
public:
    BillDetailsQueryDialog(const DetailTwin& twin, AppContext& context, QWidget* parent);

    // Nothing until "确定" succeeds.
    const std::optional<BillDetailFilter>& filter() const { return m_filter; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    LookupEdit* m_account = nullptr;
    QLineEdit* m_accountName = nullptr;
    LookupEdit* m_counterpart = nullptr;
    std::optional<BillDetailFilter> m_filter;
};
