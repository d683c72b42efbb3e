// The entry dialog of a bank-form template: the bank from the accounts' banks, the form's name
// and its template file, chosen with the file dialog (F12 in the box).
#pragma once

#include "records/ui/RecordEntryDialog.h"

struct AppContext;

class TJbankbillar_frm : public RecordEntryDialog {
    Q_OBJECT
public:
    TJbankbillar_frm(Dataset& templates, EntryMode mode, AppContext& context, QWidget* parent = nullptr);

protected:
    std::optional<QString> pick(const FormBox& box, const QString& current) override;

private:
    QString m_programFolder;
};
