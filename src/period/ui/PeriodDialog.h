// The one dialog of month-end closing and of its reversal: a notice, a progress bar, the action
// button and "取消". The action asks first, has a copy of the database kept, runs its logic in one
// transaction while the bar moves, and on success tells the user to start the program again and
// ends it.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Refusal.h"
#include "period/ClosingProgress.h"
#include "widgets/EntryDialog.h"
#include "widgets/Icons.h"

#include <functional>

class Database;
class QProgressBar;
struct AppContext;

struct PeriodDialogLayout {
    QString caption;
    QString pageCaption;
    IconKind icon = IconKind::Close;
    QStringList notice; // the lines of the notice, below "系统提示："
    QString actionText; // the caption of `cxButton1`
    QString question;
    QString doneMessage;
    QString backupReason; // the copy kept after the question, before the action
    std::function<Verdict(Database&, AccountingPeriod, const ClosingProgress::Report&)> action;
};

class PeriodDialog : public EntryDialog {
    Q_OBJECT
public:
    PeriodDialog(PeriodDialogLayout described, AppContext& context, QWidget* parent);

    QProgressBar* progressBar() const { return m_bar; }

private:
    void run();
    void showProgress(int position);

    PeriodDialogLayout m_described;
    AppContext& m_context;
    QProgressBar* m_bar = nullptr;
};
