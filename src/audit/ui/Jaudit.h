// The audit trail window ("操作日志"): who changed what and when, oldest first, filtered by a span
// of days, a user, a table and a text found in the record or its changes; "导出" writes the rows
// shown, as every list does. Only reading: the trail is never changed from here.
#pragma once

#include "audit/AuditQuery.h"
#include "records/ui/RecordListWindow.h"

class DateBox;
class QComboBox;
class QLineEdit;

class TJaudit_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJaudit_frm(AppContext& context, QWidget* parent = nullptr);

    AuditFilter filter() const;

protected:
    // "查询" (F12) reads the trail again with the filter, for changes made since it opened.
    void query() override;

private:
    QWidget* filterBand();
    void offerUsers();

    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    QComboBox* m_user = nullptr;
    QComboBox* m_table = nullptr;
    QLineEdit* m_text = nullptr;
};
