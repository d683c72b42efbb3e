/*
 * Builds the cheque register window: a record list over Tcheque whose statement comes from
 * ChequeListing, with a band of account, type, state and date boxes and a reminder label above the
 * rows. Each filter change calls query(), which rebuilds the statement from filter() and reopens
 * the records. The own toolbar buttons open the book-purchase dialog or a step dialog for the
 * current row, a step first being checked against the row's state. The reminders are recomputed
 * whenever the records are reset or read again and when the window is activated.
 */
#include "cheques/ui/Jcheque.h"

#include "cheques/ChequeAccounts.h"
#include "cheques/ChequeBooks.h"
#include "cheques/ChequeRegister.h"
#include "cheques/ChequeReminders.h"
#include "cheques/ui/Jchequebook.h"
#include "cheques/ui/Jchequestep.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/DateBox.h"
#include "widgets/FilterRow.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString ReportName = QStringLiteral("支票登记簿");

RecordList chequeRegister() {
    RecordList l;
    l.dataset = QStringLiteral("Tcheque");
    // The opening statement uses an empty filter; the query() at the end of the constructor
    // replaces it with the filtered one.
    l.statement = ChequeListing::statement({}).first;
    l.title = QStringLiteral("支票登记簿");
    l.grid = QStringLiteral("chequegrid");
    l.columns = {{QStringLiteral("Faccnumb"), 70}, {QStringLiteral("Fkind"), 70},
                 {QStringLiteral("Fserial"), 80},  {QStringLiteral("Fstate"), 60},
                 {QStringLiteral("Fday"), 85},     {QStringLiteral("Fclaimer"), 70},
                 {QStringLiteral("Fdept"), 80},    {QStringLiteral("Fpurpose"), 110},
                 {QStringLiteral("Flimit"), 90},   {QStringLiteral("Fpayee"), 160},
                 {QStringLiteral("Famount"), 100}, {QStringLiteral("Fbillnumb"), 90},
                 {QStringLiteral("Fstub"), 100},   {QStringLiteral("Fvoidnote"), 120},
                 {QStringLiteral("Fuser"), 60}};
    // Double-clicking a row does not revise it; a cheque's steps are taken from the toolbar
    // buttons.
    l.doubleClickRevises = false;
    // Each inner list is one toolbar group; the own buttons are later found by these object names
    // through ownButton().
    l.toolbar = {{ListButton::own(QStringLiteral("bookbtn"), QStringLiteral("支票购置"))},
                 {ListButton::own(QStringLiteral("claimbtn"), QStringLiteral("领用")),
                  ListButton::own(QStringLiteral("issuebtn"), QStringLiteral("签发")),
                  ListButton::own(QStringLiteral("settlebtn"), QStringLiteral("报销")),
                  ListButton::own(QStringLiteral("voidbtn"), QStringLiteral("作废")),
                  ListButton::own(QStringLiteral("lostbtn"), QStringLiteral("挂失"))},
                 {ListAction::Query, ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = QStringLiteral("cheque.apt");
    l.reportName = ReportName;
    return l;
}

} // namespace

TJcheque_frm::TJcheque_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(chequeRegister(), context, parent) {
    setObjectName(QStringLiteral("Jcheque_frm"));
    // Must come before the connects below: the combo and date pointers are null until filterBand()
    // creates them.
    addBand(filterBand());
    const QList<std::pair<QString, IconKind>> icons{
        {QStringLiteral("bookbtn"), IconKind::Add},    {QStringLiteral("claimbtn"), IconKind::Cheque},
        {QStringLiteral("issuebtn"), IconKind::Edit},  {QStringLiteral("settlebtn"), IconKind::Opening},
        {QStringLiteral("voidbtn"), IconKind::Delete}, {QStringLiteral("lostbtn"), IconKind::Close}};
    for (const auto& [name, icon] : icons)
        ownButton(name)->setIcon(makeIcon(icon));
    connect(ownButton(QStringLiteral("bookbtn")), &QToolButton::clicked, this, [this] { buyBook(); });
    // Each step button is bound to the state its dialog moves the current cheque to.
    connectStep(QStringLiteral("claimbtn"), ChequeState::Claimed);
    connectStep(QStringLiteral("issuebtn"), ChequeState::Issued);
    connectStep(QStringLiteral("settlebtn"), ChequeState::Settled);
    connectStep(QStringLiteral("voidbtn"), ChequeState::Voided);
    connectStep(QStringLiteral("lostbtn"), ChequeState::Lost);
    // Connected only after the boxes are filled, so the first addItem calls, which change the
    // current index, fire no query before the window is ready.
    for (QComboBox* box : {m_account, m_kind, m_state})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { query(); });
    for (DateBox* box : {m_from, m_to})
        connect(box, &QDateEdit::dateChanged, this, [this] { query(); });
    // The reminders follow the rows: a step taken here or at another seat reads both again.
    connect(&records(), &QAbstractItemModel::modelReset, this, [this] { showReminders(); });
    connect(&records(), &Dataset::readAgain, this, [this] { showReminders(); });
    // The first read, once every filter box exists, so filter() sees their initial values.
    query();
}

QWidget* TJcheque_frm::filterBand() {
    auto* band = new QWidget(this);
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(8, 4, 8, 4);
    auto* row = new FilterRow(band);
    column->addLayout(row);
    m_account = row->addChoice(QStringLiteral("账户"), QStringLiteral("chqaccount"));
    // Shown as "number name", but the item data is the bare account number, which filter() and
    // buyBook() read.
    for (const auto& [number, name] : ChequeAccounts::bankAccounts(context().jdm.db()))
        m_account->addItem(QStringLiteral("%1 %2").arg(number, name), number);
    m_kind = row->addChoice(QStringLiteral("类型"), QStringLiteral("chqkind"));
    for (const QString& kind : ChequeBooks::kinds())
        m_kind->addItem(kind, kind);
    m_state = row->addChoice(QStringLiteral("状态"), QStringLiteral("chqstate"));
    for (const ChequeState state : ChequeStates::all())
        m_state->addItem(ChequeStates::text(state), ChequeStates::text(state));
    m_from = row->addOpenDate(QStringLiteral("日期从"), QStringLiteral("chqfrom"));
    m_to = row->addOpenDate(QStringLiteral("至"), QStringLiteral("chqto"));
    row->addStretch(1);
    m_reminders = new QLabel(band);
    m_reminders->setObjectName(QStringLiteral("chqremind"));
    m_reminders->setWordWrap(true);
    // Selectable so the reminder lines can be copied.
    m_reminders->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(m_reminders);
    return band;
}

ChequeFilter TJcheque_frm::filter() const {
    ChequeFilter f;
    f.account = m_account->currentData().toString();
    f.kind = m_kind->currentData().toString();
    // A chosen label that matches no state label gives no state.
    f.state = ChequeStates::fromText(m_state->currentData().toString());
    f.from = m_from->value();
    f.to = m_to->value();
    return f;
}

QString TJcheque_frm::reminders() const {
    return m_reminders->text();
}

void TJcheque_frm::query() {
    // statement() returns the SQL and its bound values together; setStatement then open() reads
    // the rows again.
    const auto [sql, values] = ChequeListing::statement(filter());
    records().setStatement(sql, values);
    records().open();
}

void TJcheque_frm::activated() {
    // After the base class's own handling, so coming back to the window also refreshes the
    // reminders.
    RecordListWindow::activated();
    showReminders();
}

void TJcheque_frm::showReminders() {
    Database& db = context().jdm.db();
    // Overdue cheques are reckoned against the platform's today; the reminder lines are shown one
    // per line.
    m_reminders->setText(ChequeReminders::lines(ChequeReminders::overdue(db, context().platform.today()),
                                                ChequeReminders::blanks(db))
                             .join(u'\n'));
}

void TJcheque_frm::connectStep(const QString& button, ChequeState to) {
    // The step is taken on the records' current row; the target state is captured per button.
    onClickWithRows(ownButton(button), records(), [this, to] { takeStep(to); });
}

void TJcheque_frm::takeStep(ChequeState to) {
    // Id, serial and state are read from the current row before any dialog is shown.
    const qint64 id = records().currentValue(QStringLiteral("Fid")).toLongLong();
    const QString serial = records().currentValue(QStringLiteral("Fserial")).toString();
    const std::optional<ChequeState> state =
        ChequeStates::fromText(records().currentValue(QStringLiteral("Fstate")).toString());
    // Refused before the dialog opens: its boxes would be filled for nothing.
    if (const Verdict refusal = state ? ChequeRegister::refuseState(serial, *state, to) : std::nullopt) {
        context().prompt.message(refusal->message);
        return;
    }
    TJchequestep_frm dialog(context(), id, serial, to, this);
    dialog.exec();
}

void TJcheque_frm::buyBook() {
    // The account chosen in the filter is passed so the dialog can preselect it.
    TJchequebook_frm dialog(context(), m_account->currentData().toString(), this);
    dialog.exec();
}
