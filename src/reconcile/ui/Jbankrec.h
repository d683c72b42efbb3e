// The bank reconciliation window ("银行对账"): a bank account and a cut-off day; the statement
// imported from the bank's file; the automatic passes; the account's open bills and statement
// lines side by side (the matched ones too when ticked), matched by hand when the selected sums
// agree to the cent, or undone a whole match at a time; the suggestions left after the passes,
// accepted with Enter and refused with Delete; and the 调节表 of the day on its own page, previewed,
// printed, written as PDF or exported through its template.
#pragma once

#include "reconcile/ReconcileDesk.h"
#include "report/DatasetRegistration.h"
#include "report/MemoryDataSource.h"
#include "widgets/ListWindow.h"

struct AppContext;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolButton;
class ReconcileItemTable;

class TJbankrec_frm : public ListWindow {
    Q_OBJECT
public:
    explicit TJbankrec_frm(AppContext& context, QWidget* parent = nullptr);
    ~TJbankrec_frm() override;

    ReconcileDesk& desk() { return m_desk; }

protected:
    void activated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeMatchingPage();
    QWidget* makeReportPage();
    void connectButtons();
    // Reads everything on screen again for the chosen account and day.
    void refresh();
    void showSums();
    void showSuggestions();
    void showReconciliation();
    // Says why nothing can be done when no bank account is chosen; true when one is.
    bool accountChosen();

    void importStatement();
    void matchAutomatically();
    void matchSelected();
    void undoMatch();
    void acceptSuggestion();
    void refuseSuggestion();
    // The 调节表's template in `rep`, with the rows of the day; false (and why) when there are none.
    bool prepareReport();
    void exportReconciliation();
    void writePdf();

    AppContext& m_context;
    ReconcileDesk m_desk;
    QList<Suggestion> m_suggestions;
    MemoryDataSource m_sheet;
    // Ends before the rows go, so `rep` never reads a closed window's rows.
    DatasetRegistration m_registration;
    QString m_sheetProblem; // why there is no 调节表 for the day
    bool m_balanced = false;
    QString m_agreementText;

    QComboBox* m_account = nullptr;
    DateBox* m_cutOff = nullptr;
    QCheckBox* m_showMatched = nullptr;
    QTabWidget* m_pages = nullptr;
    ReconcileItemTable* m_bills = nullptr;
    ReconcileItemTable* m_lines = nullptr;
    ReconcileItemTable* m_lastList = nullptr; // the list "取消匹配" works on
    QLabel* m_sums = nullptr;
    QTableWidget* m_suggestionTable = nullptr;
    QTableWidget* m_sheetTable = nullptr;
    QLabel* m_agreement = nullptr;
};
