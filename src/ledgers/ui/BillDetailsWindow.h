// The receipt and payment details, one class for both: the bills of one type over a date range,
// opening on the current period; "查询" asks for another range, an account and a counterpart.
#pragma once

#include "ledgers/DetailTwins.h"
#include "records/ui/RecordListWindow.h"

#include <memory>

class BillDetailsQueryDialog;

class BillDetailsWindow : public RecordListWindow {
    Q_OBJECT
public:
    BillDetailsWindow(const DetailTwin& twin, AppContext& context, QWidget* parent);

protected:
    // The query dialog of this window's kind.
    virtual std::unique_ptr<BillDetailsQueryDialog> createQuery() = 0;
    void query() override;

private:
    const DetailTwin& m_twin;
};
