/*
 * Builds and runs the bill list for either kind. The constructor reads the kind's description
 * once, opens the bills dataset on an empty query, wires the toolbar and lays out the grid, adding
 * the bank-form strip and payee band only for kinds with payee bank details. The current account
 * `m_account` is filled by `query` or, in `add`, from the current row, and `showDay`, `add` and
 * `openEntry` read it. Revising and deleting first ask `ClosedMonth` about the current row. The
 * entry dialog works on the same dataset the grid shows. Bank forms use a second dataset of
 * templates, chosen again each time the account changes.
 */
#include "bills/ui/BillListWindow.h"

#include "bills/BillKindRules.h"
#include "bills/BillQueries.h"
#include "bills/BillSave.h"
#include "bills/ClosedMonth.h"
#include "bills/SettlementLink.h"
#include "bills/ui/BankFormStrip.h"
#include "bills/ui/BillEntryDialog.h"
#include "bills/ui/SettlementQuestion.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "widgets/AppContext.h"
#include "widgets/DataGrid.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sets both statement and parameters, then reopens, so every query switch reads the rows afresh.
void select(Dataset& dataset, const BillQuery& query) {
    dataset.setStatement(query.sql, query.params);
    dataset.open();
}
} // namespace

// `m_bills` is made from `m_rules.dataset`. This works only because `m_rules` is declared, and so
// initialised, before `m_bills`; swapping the member order would read an unbound reference.
BillListWindow::BillListWindow(BillKind kind, AppContext& context, BillLookups& lookups, QWidget* parent)
    : ListWindow(BillKindRules::of(kind).listCaption, parent)
    , m_rules(BillKindRules::of(kind))
    , m_context(context)
    , m_lookups(lookups)
    , m_bills(context.jdm.makeDataset(m_rules.dataset)) {
    setObjectName(m_rules.listName);
    setWindowTitle(m_rules.title);
    // The list starts on `BillQueries::none()`; an account's bills appear only after `query` picks
    // one.
    select(*m_bills, BillQueries::none());

    connect(addButton(QStringLiteral("quebtn"), QStringLiteral("查询"), IconKind::Query,
                      QKeySequence(Qt::Key_F12)),
            &QToolButton::clicked, this, &BillListWindow::query);
    addSeparator();
    connect(addButton(QStringLiteral("addbtn"), QStringLiteral("新增"), IconKind::Add), &QToolButton::clicked,
            this, &BillListWindow::add);
    // Revise, delete and spoil go through `onClickWithRows` with the bills dataset, while query,
    // add and day connect straight to their slots.
    onClickWithRows(addButton(QStringLiteral("modbtn"), QStringLiteral("修改"), IconKind::Edit), *m_bills,
                    [this] { openEntry(EntryMode::Revise); });
    onClickWithRows(addButton(QStringLiteral("delbtn"), QStringLiteral("删除"), IconKind::Delete), *m_bills,
                    [this] { deleteCurrent(); });
    addSeparator();
    connect(addButton(QStringLiteral("daybtn"), m_rules.dayButton, IconKind::Detail), &QToolButton::clicked,
            this, &BillListWindow::showDay);
    addSeparator();
    // `addBankForms` must run before the layout below, because it is what sets `m_strip`; for
    // other kinds `m_strip` stays null.
    if (m_rules.payeeBankDetails) {
        addBankForms();
        addSeparator();
    }
    addExitButton();

    // Columns follow the order of the description's list; a width of zero or less keeps the grid's
    // own width for that column.
    m_grid = makeGrid(*m_bills);
    QStringList fields;
    for (const BillColumn& c : m_rules.columns) {
        fields << c.field;
        if (c.width > 0)
            m_grid->setColumnWidth(c.field, c.width);
    }
    m_grid->setColumns(fields);
    m_grid->setColumnAllowed(QStringLiteral("Fnumb"), GridFeature::Grouping, false);
    // Fdebi for a receipt and Fcred for a payment; the same field feeds the footer sum and the
    // group sums.
    const QString amount = Bills::amountField(kind);
    // The sums keep the format of the kind's rows: plain for receipts, the display format for payments.
    m_grid->setFooterSum(amount, m_rules.plainSums ? SumFormat::Plain : SumFormat::Display);
    m_grid->setGroupSumFields({amount});

    auto* view = new QWidget(this);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(4, 4, 4, 4);
    if (m_strip)
        layout->addWidget(m_strip);
    m_group = new QGroupBox(QStringLiteral("当前账户"), view);
    m_group->setObjectName(m_rules.groupName);
    auto* inGroup = new QVBoxLayout(m_group);
    inGroup->addWidget(m_grid);
    layout->addWidget(m_group, 1);
    // The band connects to `m_bills` signals, so it is built only after the dataset exists.
    if (m_rules.payeeBankDetails)
        layout->addWidget(buildPayeeBand());
    setView(view);
    setFocusProxy(m_grid);
}

BillListWindow::~BillListWindow() = default;

void BillListWindow::addBankForms() {
    // `m_bankForms` starts on `BankFormTemplates::none()` and is reselected per account in
    // `query`.
    m_strip = new BankFormStrip(this);
    m_bankForms = m_context.jdm.makeDataset(QStringLiteral("Tpaybank"));
    showBankForms(BankFormTemplates::none());
    const QList<std::tuple<const char*, const char*, IconKind, BankFormAction>> buttons{
        {"desbtn", "设计", IconKind::Design, BankFormAction::Design},
        {"prebtn", "预览", IconKind::Preview, BankFormAction::Preview},
        {"pribtn", "打印", IconKind::Print, BankFormAction::Print}};
    // Each button's lambda captures its own action by value, so each of the three buttons runs its
    // own `BankFormAction`.
    for (const auto& [name, text, icon, action] : buttons)
        connect(addButton(QString::fromLatin1(name), QString::fromUtf8(text), icon), &QToolButton::clicked,
                this, [this, action] { runBankForm(action); });
    onClickWithRows(addButton(QStringLiteral("spoilbtn"), QStringLiteral("作废重取"), IconKind::Undo),
                    *m_bills, [this] { replaceSpoiledCheque(); });
}

// Refuses unless a settlement link is installed and holds a cheque for the current row's key.
// `Fsettleno` is read before the replacement, so the final message names both the spoiled number
// and the one `replaceSpoiled` returns.
void BillListWindow::replaceSpoiledCheque() {
    SettlementLink* link = SettlementLink::installed();
    const qint64 key = m_bills->rowKey(m_bills->currentRow());
    if (!link || !link->holds(m_context.jdm.db(), key)) {
        m_context.prompt.message(QStringLiteral("系统提示：这张付款单没有登记簿中已签发的支票！"));
        return;
    }
    const QString spoiled = m_bills->currentValue(QStringLiteral("Fsettleno")).toString();
    if (!m_context.prompt.confirm(
            QStringLiteral("系统提示：支票%1打印错误，作废并改用下一张吗？").arg(spoiled)))
        return;
    // The variant holds either the next cheque number or a `Refusal`, whose message is shown as
    // is.
    const std::variant<QString, Refusal> next = link->replaceSpoiled(m_context.jdm.db(), key);
    if (const auto* refusal = std::get_if<Refusal>(&next))
        m_context.prompt.message(refusal->message);
    else
        m_context.prompt.message(QStringLiteral("系统提示：支票%1已作废，本付款单改用支票%2。")
                                     .arg(spoiled, std::get<QString>(next)));
}

// Clears `billRep` before reselecting the templates.
void BillListWindow::showBankForms(const BillQuery& templates, const QString& emptyHint) {
    // A loaded form belonged to the account shown before.
    m_context.billRep.clear();
    select(*m_bankForms, templates);
    m_strip->showTemplates(*m_bankForms, emptyHint);
}

void BillListWindow::runBankForm(BankFormAction action) {
    // Built afresh on each click from the current template and bills datasets.
    BankFormPrinting printing(m_context.billRep, *m_bankForms, *m_bills, m_context.platform.programFolder());
    try {
        if (const Verdict refusal = printing.run(action, m_strip->chosen())) {
            m_context.prompt.message(refusal->message);
            // Focus moves to the strip only when the refusal points there, for example when no
            // template is chosen.
            if (refusal->focus == BankFormPrinting::Strip)
                m_strip->setFocus(Qt::OtherFocusReason);
        }
    } catch (const ReportError& e) {
        m_context.prompt.error(e.message());
    }
}

QWidget* BillListWindow::buildPayeeBand() {
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("payeeBand"));
    auto* grid = new QGridLayout(band);
    auto* title = new QLabel(QStringLiteral("收款人资料"), band);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: #2aa198;"));
    grid->addWidget(title, 0, 0, 1, 6);
    const QList<std::pair<const char*, const char*>> fields{{"Fname", "收款人："}, {"Fshoname", "简称："},
                                                            {"Fprov", "省份："},   {"Fcity", "市/县："},
                                                            {"Fbank", "开户行："}, {"Facco", "账号："}};
    // Lays six fields as three caption/value pairs per row. For example, i = 4 (Fbank) goes to row
    // 1 + 4/3 = 2, with the caption in column (4%3)*2 = 2 and the value in column 3; the title
    // spans columns 0–5 of row 0.
    for (int i = 0; i < fields.size(); ++i) {
        auto* caption = new QLabel(QString::fromUtf8(fields[i].second), band);
        auto* value = new QLabel(band);
        value->setObjectName(QStringLiteral("payee_") + QString::fromLatin1(fields[i].first));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(160);
        grid->addWidget(caption, 1 + i / 3, (i % 3) * 2);
        grid->addWidget(value, 1 + i / 3, (i % 3) * 2 + 1);
        // `showPayee` reads these pairs by field name, so a field name here must exist in the
        // bills dataset.
        m_payee.append({QString::fromLatin1(fields[i].first), value});
    }
    grid->setColumnStretch(6, 1); // each text stays beside its caption; the room left goes to the right
    // A revision changes the payee of the row under the cursor without moving the cursor.
    connect(m_bills.get(), &Dataset::currentRowChanged, this, &BillListWindow::showPayee);
    connect(m_bills.get(), &Dataset::dataChanged, this, &BillListWindow::showPayee);
    connect(m_bills.get(), &Dataset::modelReset, this, &BillListWindow::showPayee);
    return band;
}

// Copies the current row's values into the band's labels.
void BillListWindow::showPayee() {
    for (const auto& [field, label] : m_payee)
        label->setText(m_bills->currentValue(field).toString());
}

void BillListWindow::query() {
    // The pick empties the current account at once; it holds one again only after a pick.
    m_account = {};
    // The account is emptied before the lookup. A cancelled pick, or one without a number or name,
    // returns with `m_account` empty while the grid and group title keep what they showed.
    const std::optional<BookedAccount> picked = m_lookups.account();
    if (!picked || picked->number.isEmpty() || picked->name.isEmpty())
        return;
    m_account = *picked;
    m_group->setTitle(QStringLiteral("当前账户:%1/%2").arg(m_account.number, m_account.name));
    // Rows run from the session's `accStartDate` on, not just the current month.
    select(*m_bills, BillQueries::fromPeriodStart(m_rules.kind, m_account.number,
                                                  m_context.jdm.context().accStartDate));
    if (m_strip)
        showBankForms(BankFormTemplates::of(m_account.number),
                      QStringLiteral("本账户的开户行没有银行单据，可在 基础资料 → 银行单据 中添加"));
}

// Uses `m_account.number` as it stands, which is empty until a query picks an account.
void BillListWindow::showDay() {
    select(*m_bills, BillQueries::onDay(m_rules.kind, m_account.number, m_context.platform.today()));
}

void BillListWindow::add() {
    // With rows present, the current row's account replaces the queried one, so a new bill goes to
    // the account of the row under the cursor.
    if (!m_bills->isEmpty())
        m_account = {m_bills->currentValue(QStringLiteral("Faccnumb")).toString(),
                     m_bills->currentValue(QStringLiteral("Faccname")).toString()};
    if (m_account.number.isEmpty()) {
        m_context.prompt.message(QStringLiteral("系统提示:请先通过查询选择账户!"));
        return;
    }
    openEntry(EntryMode::Add);
}

// Returns true, after showing the reason, when `ClosedMonth` refuses the change for the current
// row.
bool BillListWindow::refusedInClosedMonth(ClosedMonth::Change change) {
    const Verdict refusal =
        ClosedMonth::refuseChange(m_context.jdm.db(), m_bills->rowKey(m_bills->currentRow()),
                                  m_context.jdm.context().accStartDate, change);
    if (refusal)
        m_context.prompt.message(refusal->message);
    return refusal.has_value();
}

void BillListWindow::openEntry(EntryMode mode) {
    // Only revision is checked here; adding is not refused from this window.
    if (mode == EntryMode::Revise && refusedInClosedMonth(ClosedMonth::Change::Revise))
        return;
    // The dialog is modal and saves into `m_bills` itself; nothing here reloads after `exec`
    // returns.
    BillEntryDialog dialog(m_rules.kind, m_context, *m_bills, mode, &m_lookups, m_account.number,
                           m_account.name, this);
    dialog.exec();
}

void BillListWindow::deleteCurrent() {
    if (refusedInClosedMonth(ClosedMonth::Change::Delete) ||
        !m_context.prompt.confirm(QStringLiteral("系统提示：真的要删除吗？")))
        return;
    // The order is closed-month check, then confirmation, then the cheque question. `chequeVoided`
    // returns false without asking when the payment holds no registered cheque. Its answer, with
    // user and time, goes to `BillSave::remove`.
    const bool voided = chequeVoided(m_context, m_bills->rowKey(m_bills->currentRow()),
                                     m_bills->currentValue(QStringLiteral("Fsettleno")).toString());
    // Asked again inside the deletion: the month may have been closed while the question was open.
    if (const Verdict refusal =
            BillSave::remove(m_context.jdm.db(), *m_bills, m_context.jdm.context().accStartDate,
                             {m_context.jdm.context().loginUser, QDateTime::currentDateTime()}, voided))
        m_context.prompt.message(refusal->message);
}
