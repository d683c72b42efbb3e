// The receipt and payment lists, one class for both kinds: the bills of the current account from
// the period's first day on, "查询" for the account, "日收款"/"日付款" for today, adding, revising
// and deleting through the entry dialog. A payment list shows the current bill's payee below and
// the account's bank forms above, and designs, previews and prints the chosen form. The kind's
// texts, names and columns come from its description (BillKindRules).
#pragma once

#include "bills/BankFormPrinting.h"
#include "bills/BillLookups.h"
#include "bills/ClosedMonth.h"
#include "books/BillKind.h"
#include "data/EntryMode.h"
#include "widgets/ListWindow.h"

#include <memory>

struct AppContext;
struct BillKindDescription;
class BankFormStrip;
class DataGrid;
class Dataset;
class QGroupBox;
class QLabel;

class BillListWindow : public ListWindow {
    Q_OBJECT
public:
    BillListWindow(BillKind kind, AppContext& context, BillLookups& lookups, QWidget* parent);
    ~BillListWindow() override;

    Dataset& bills() const { return *m_bills; }
    // The list's current account; new bills are booked to it.
    const BookedAccount& currentAccount() const { return m_account; }

private:
    void query();
    void showDay();
    void add();
    void openEntry(EntryMode mode);
    void deleteCurrent();
    // Shows why the current bill cannot be changed, if it lies in a closed month.
    bool refusedInClosedMonth(ClosedMonth::Change change);
    QWidget* buildPayeeBand();
    void showPayee();
    void addBankForms();
    // `emptyHint` shows in the strip when the query finds no template.
    void showBankForms(const BillQuery& templates, const QString& emptyHint = {});
    void runBankForm(BankFormAction action);
    // The cheque printed for the current payment was spoiled: voided, and the next one taken.
    void replaceSpoiledCheque();

    const BillKindDescription& m_rules;
    AppContext& m_context;
    BillLookups& m_lookups;
    std::unique_ptr<Dataset> m_bills;
    BookedAccount m_account;
    QGroupBox* m_group = nullptr;
    DataGrid* m_grid = nullptr;
    QList<std::pair<QString, QLabel*>> m_payee; // field and its text in the payee band
    // Payment lists: the templates of the current account's bank (`Tpaybank`) and their strip.
    std::unique_ptr<Dataset> m_bankForms;
    BankFormStrip* m_strip = nullptr;
};
