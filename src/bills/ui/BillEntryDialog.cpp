/*
 * Builds the receipt or payment entry form from the kind's rules and, when revising, fills it from
 * the bills dataset's current row. Saving goes through BillSave; after an add the dialog stays
 * open for the next bill. Lookups of description, counterpart, subject and bank transfer go
 * through the optional BillLookups. Each choice of description or counterpart refills the subject
 * unless the cashier chose one, which m_subjectTyped tracks. The installed SettlementLink offers a
 * settlement number whenever the way of settling changes. Box object names come from
 * BillSave::boxName, matching the box names that refusals carry.
 */
#include "bills/ui/BillEntryDialog.h"

#include "bills/BillKindRules.h"
#include "bills/BillSubject.h"
#include "bills/Settlement.h"
#include "bills/SettlementLink.h"
#include "bills/ui/SettlementQuestion.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "widgets/AmountEdit.h"
#include "widgets/AppContext.h"
#include "widgets/LookupEdit.h"
#include "widgets/Platform.h"
#include "widgets/UpperCaseTyping.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
// The field's width as the catalog has it from the schema, so no box takes more than the file holds.
int widthOf(const Dataset& bills, const QString& field) {
    // A field the dataset lacks gives 0, and addText then sets no length limit.
    const int f = bills.fieldIndex(field);
    return f >= 0 ? bills.definition().fields[f].width : 0;
}
} // namespace

BillEntryDialog::BillEntryDialog(BillKind kind, AppContext& context, Dataset& bills, EntryMode mode,
                                 BillLookups* lookups, const QString& accountNumber,
                                 const QString& accountName, QWidget* parent)
    : EntryDialog(BillKindRules::of(kind).title, BillKindRules::of(kind).title, context.prompt, parent)
    , m_rules(BillKindRules::of(kind))
    , m_context(context)
    , m_bills(bills)
    , m_mode(mode)
    , m_lookups(lookups)
    , m_accountNumber(accountNumber)
    , m_accountName(accountName) {
    setObjectName(m_rules.entryName);
    auto* layout = new QFormLayout(page());
    layout->setHorizontalSpacing(12);

    m_voucher =
        addText(QStringLiteral("vouc"), QStringLiteral("凭 证 号"), widthOf(bills, QStringLiteral("Fvouc")));
    typeInUpperCase(m_voucher);
    m_description = new LookupEdit(page());
    m_description->setObjectName(BillSave::boxName(kind, QStringLiteral("desc")));
    m_description->setMaxLength(widthOf(bills, QStringLiteral("Fdesc")));
    layout->addRow(new QLabel(m_rules.descriptionLabel, page()), m_description);
    // A new bill starts on the platform's today.
    m_date = new QDateEdit(context.platform.today(), page());
    m_date->setObjectName(BillSave::boxName(kind, QStringLiteral("date")));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    layout->addRow(new QLabel(m_rules.dateLabel, page()), m_date);
    m_amount = new AmountEdit(page());
    m_amount->setObjectName(BillSave::boxName(kind, QStringLiteral("amou")));
    layout->addRow(new QLabel(m_rules.amountLabel, page()), m_amount);
    m_settlement = new QComboBox(page());
    m_settlement->setObjectName(BillSave::boxName(kind, QStringLiteral("settle")));
    // The blank first item stands for no settlement given, which Settlement::isKnown accepts.
    m_settlement->addItem(QString()); // not given
    m_settlement->addItems(Settlement::ways());
    layout->addRow(new QLabel(QStringLiteral("结算方式"), page()), m_settlement);
    m_settlementNumber = addText(QStringLiteral("settleno"), QStringLiteral("结 算 号"),
                                 widthOf(bills, QStringLiteral("Fsettleno")));
    m_payee = new LookupEdit(page());
    m_payee->setObjectName(m_rules.payeeBox);
    m_payee->setMaxLength(widthOf(bills, QStringLiteral("Fname")));
    // The widest box sets the page's width: room for a payee's or a bank's full name.
    m_payee->setMinimumWidth(textBoxWidth(m_payee->fontMetrics(), m_payee->maxLength()));
    // Only kinds with payee bank details get the transfer button and the rows for the payee's
    // details.
    if (m_rules.payeeBankDetails) {
        m_transfer = new QToolButton(page());
        m_transfer->setObjectName(QStringLiteral("cxButton1"));
        m_transfer->setText(QStringLiteral("…"));
        m_transfer->setToolTip(QStringLiteral("银行对转"));
        m_transfer->setAccessibleName(QStringLiteral("银行对转"));
        auto* row = new QHBoxLayout;
        row->addWidget(m_payee, 1);
        row->addWidget(m_transfer);
        layout->addRow(new QLabel(m_rules.payeeLabel, page()), row);
        buildPayeeBoxes();
    } else {
        layout->addRow(new QLabel(m_rules.payeeLabel, page()), m_payee);
    }
    layout->addRow(new QLabel(QStringLiteral("对方科目"), page()), buildSubjectRow());
    // Each label names its box for keyboard users and screen readers; a row of two boxes by its first.
    for (int i = 0; i < layout->rowCount(); ++i) {
        QLayoutItem* label = layout->itemAt(i, QFormLayout::LabelRole);
        QLayoutItem* field = layout->itemAt(i, QFormLayout::FieldRole);
        if (!label || !field)
            continue;
        // For a row built from a layout (payee with its button, province with city, subject with
        // its name), the first widget of that layout becomes the label's buddy.
        QWidget* box = field->widget() ? field->widget() : field->layout()->itemAt(0)->widget();
        static_cast<QLabel*>(label->widget())->setBuddy(box);
    }

    m_save = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton4"), QStringLiteral("取消"));
    connect(m_save, &QPushButton::clicked, this, &BillEntryDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The Enter chain runs down the form in entry order and ends on the save button.
    QList<QWidget*> chain{m_voucher,    m_description,      m_date, m_amount,
                          m_settlement, m_settlementNumber, m_payee};
    if (m_rules.payeeBankDetails)
        chain << m_shortName << m_province << m_city << m_bank << m_bankAccount;
    chain << m_subject << m_save;
    setEnterChain(chain);
    // The tab order follows the Enter chain; the payee's details sit in rows of their own before it.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    // Each lookup box searches when its button is clicked, and when focus leaves it while it holds
    // text.
    for (LookupEdit* box : {m_description, m_payee, m_subject}) {
        connect(box, &LookupEdit::buttonClicked, this, [this, box] { lookUp(box, LookupTrigger::Button); });
        connect(box, &LookupEdit::focusLeft, this, [this, box] {
            if (!box->text().isEmpty())
                lookUp(box, LookupTrigger::FocusLeft);
        });
    }
    if (m_transfer)
        connect(m_transfer, &QToolButton::clicked, this, [this] {
            // Without lookups the transfer button does nothing.
            if (!m_lookups)
                return;
            const Payee payee = m_lookups->transfer(m_accountNumber);
            applyPayee(payee);
            fillSubject();
            // A transfer without a bank leaves the cashier on the payee box to complete it; a
            // complete one has already moved focus to saving.
            if (payee.bank.isEmpty())
                m_payee->setFocus(Qt::OtherFocusReason);
        });
    // textEdited fires only for the user's own edits, not for text set in code, so a filled-in
    // suggestion leaves the flag as it was.
    connect(m_subject, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_subjectTyped = !text.trimmed().isEmpty(); });
    // Any change, typed or filled in, refreshes the subject's name beside the box. A code the
    // chart lacks shows blank.
    connect(m_subject, &QLineEdit::textChanged, this, [this](const QString& code) {
        m_subjectName->setText(BillSubject::nameOf(m_context.jdm.db(), code));
    });
    // The form is filled before the settlement signal is connected, so setting the stored way does
    // not offer a new number over the stored one.
    if (m_mode == EntryMode::Revise)
        fillFromCurrentRow();
    connect(m_settlement, &QComboBox::currentTextChanged, this, [this] { offerSettlementNumber(); });
}

void BillEntryDialog::offerSettlementNumber() {
    SettlementLink* link = SettlementLink::installed();
    // A number typed by the cashier stays; only an empty box or the one offered before is replaced.
    if (!link || (!m_settlementNumber->text().isEmpty() && m_settlementNumber->text() != m_offered))
        return;
    // The offer is remembered so that the next change can tell it apart from a typed number.
    m_offered = link->offer(m_context.jdm.db(), m_rules.kind, m_accountNumber, m_settlement->currentText());
    setBoxText(m_settlementNumber, m_offered);
}

QLineEdit* BillEntryDialog::addText(const QString& stem, const QString& label, int maxLength) {
    auto* box = new QLineEdit(page());
    box->setObjectName(BillSave::boxName(m_rules.kind, stem));
    // A length of 0 or less leaves QLineEdit's default limit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // Relies on the page's QFormLayout that the constructor creates before the first call.
    static_cast<QFormLayout*>(page()->layout())->addRow(new QLabel(label, page()), box);
    return box;
}

void BillEntryDialog::buildPayeeBoxes() {
    m_shortName = addText(QStringLiteral("venshoname"), QStringLiteral("简    称"),
                          widthOf(m_bills, QStringLiteral("Fshoname")));
    m_province = new QLineEdit(page());
    // Province and city share one labelled row, so each gets an accessible name of its own.
    m_province->setObjectName(QStringLiteral("pprov"));
    m_province->setMaxLength(widthOf(m_bills, QStringLiteral("Fprov")));
    m_province->setAccessibleName(QStringLiteral("省份"));
    m_city = new QLineEdit(page());
    m_city->setObjectName(QStringLiteral("pcity"));
    m_city->setMaxLength(widthOf(m_bills, QStringLiteral("Fcity")));
    m_city->setAccessibleName(QStringLiteral("市/县"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_province);
    row->addWidget(m_city);
    static_cast<QFormLayout*>(page()->layout())->addRow(new QLabel(QStringLiteral("省市/县"), page()), row);
    m_bank = addText(QStringLiteral("bank"), QStringLiteral("开 户 行"),
                     widthOf(m_bills, QStringLiteral("Fbank")));
    m_bankAccount = addText(QStringLiteral("acco"), QStringLiteral("账    号"),
                            widthOf(m_bills, QStringLiteral("Facco")));
}

QLayout* BillEntryDialog::buildSubjectRow() {
    m_subject = new LookupEdit(page());
    m_subject->setObjectName(BillSave::boxName(m_rules.kind, QStringLiteral("subject")));
    m_subject->setMaxLength(widthOf(m_bills, QStringLiteral("Fsubject")));
    m_subject->setToolTip(QStringLiteral("会计科目代码；按 F12 或点 … 从会计科目中选择"));
    m_subjectName = new QLabel(page());
    m_subjectName->setObjectName(BillSave::boxName(m_rules.kind, QStringLiteral("subjectname")));
    auto* row = new QHBoxLayout;
    row->addWidget(m_subject);
    row->addWidget(m_subjectName, 1);
    return row;
}

// Blank text counts as not chosen even after typing, so clearing the box lets the suggestion back
// in.
bool BillEntryDialog::subjectChosen() const {
    return m_subjectTyped && !m_subject->text().trimmed().isEmpty();
}

QString BillEntryDialog::suggestedSubject() const {
    return BillSubject::suggested(m_context.jdm.db(), m_rules.kind, m_description->text(), m_payee->text());
}

void BillEntryDialog::fillSubject() {
    // Example: a typed "1002" stays. Otherwise the box becomes the suggestion for the current
    // description and payee, or empty when there is none.
    setBoxText(m_subject, BillSubject::filled(m_subject->text(), subjectChosen(), suggestedSubject()));
}

void BillEntryDialog::fillFromCurrentRow() {
    auto fill = [this](QLineEdit* box, const char* field) {
        setBoxText(box, m_bills.currentValue(QString::fromLatin1(field)).toString());
    };
    m_date->setDate(m_bills.currentValue(QStringLiteral("Fdate")).toDate());
    m_amount->setAmount(m_bills.currentValue(Bills::amountField(m_rules.kind)).value<Money>());
    fill(m_voucher, "Fvouc");
    fill(m_description, "Fdesc");
    fill(m_payee, "Fname");
    fill(m_settlementNumber, "Fsettleno");
    // A stored way the list lacks gives -1, which qMax turns into the blank item.
    m_settlement->setCurrentIndex(
        qMax(0, m_settlement->findText(m_bills.currentValue(QStringLiteral("Fsettle")).toString())));
    // A stored subject other than the one the description or counterpart gives was chosen by hand.
    fill(m_subject, "Fsubject");
    // Example: a stored "5501" equal to the suggestion counts as not typed, so a later lookup may
    // replace it. A stored "5502" that differs from the suggestion is kept.
    m_subjectTyped = !m_subject->text().isEmpty() && m_subject->text() != suggestedSubject();
    // The detail boxes exist only for kinds with payee bank details.
    if (!m_rules.payeeBankDetails)
        return;
    fill(m_shortName, "Fshoname");
    fill(m_province, "Fprov");
    fill(m_city, "Fcity");
    fill(m_bank, "Fbank");
    fill(m_bankAccount, "Facco");
}

BillForm BillEntryDialog::form() const {
    BillForm f;
    f.accountNumber = m_accountNumber;
    f.accountName = m_accountName;
    f.voucher = m_voucher->text();
    f.description = m_description->text();
    f.date = m_date->date();
    // The amount is passed as the box's text.
    f.amount = m_amount->text();
    f.payee = m_payee->text();
    f.settlement = m_settlement->currentText();
    f.settlementNumber = m_settlementNumber->text();
    f.subject = m_subject->text();
    // For kinds without payee details these fields stay empty.
    if (m_rules.payeeBankDetails) {
        f.payeeShortName = m_shortName->text();
        f.province = m_province->text();
        f.city = m_city->text();
        f.bank = m_bank->text();
        f.bankAccount = m_bankAccount->text();
    }
    return f;
}

void BillEntryDialog::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_voucher->setFocus(Qt::ActiveWindowFocusReason);
}

void BillEntryDialog::lookUp(LookupEdit* box, LookupTrigger trigger) {
    // m_lookingUp stops a second lookup from starting while one is still in progress; it is
    // cleared at the end.
    if (!m_lookups || m_lookingUp)
        return;
    m_lookingUp = true;
    if (box == m_subject) {
        if (const std::optional<QString> code = m_lookups->subject(box->text(), trigger)) {
            // A subject picked is the cashier's choice; one only confirmed on leaving stays as it was.
            m_subjectTyped = m_subjectTyped || trigger == LookupTrigger::Button || *code != box->text();
            setBoxText(box, *code);
        }
    } else if (box == m_description) {
        if (const std::optional<QString> text = m_lookups->description(box->text(), trigger))
            setBoxText(box, *text);
    } else if (m_rules.payeeBankDetails) {
        if (const std::optional<Payee> payee = m_lookups->vendor(box->text(), trigger))
            applyPayee(*payee);
    } else if (const std::optional<QString> text = m_lookups->client(box->text(), trigger)) {
        setBoxText(box, *text);
    }
    // The description or the counterpart is chosen: the subject follows unless the cashier chose one.
    if (box != m_subject)
        fillSubject();
    m_lookingUp = false;
}

void BillEntryDialog::applyPayee(const Payee& payee) {
    setBoxText(m_payee, payee.name);
    setBoxText(m_shortName, payee.shortName);
    setBoxText(m_province, payee.province);
    setBoxText(m_city, payee.city);
    setBoxText(m_bank, payee.bank);
    setBoxText(m_bankAccount, payee.bankAccount);
    // A complete payee needs nothing more: straight on to saving.
    if (!payee.name.isEmpty() && !payee.shortName.isEmpty() && !payee.bank.isEmpty() &&
        !payee.bankAccount.isEmpty())
        m_save->setFocus(Qt::OtherFocusReason);
}

void BillEntryDialog::save() {
    BillForm f = form();
    // Only a revision with a current row compares the form with the stored settlement.
    if (m_mode == EntryMode::Revise && m_bills.currentRow() >= 0) {
        const QString held = m_bills.currentValue(QStringLiteral("Fsettleno")).toString();
        // The number is compared trimmed and the way exactly. A change in either calls
        // chequeVoided, whose answer becomes heldSettlementVoided.
        const bool chequeChanges = f.settlementNumber.trimmed() != held ||
                                   f.settlement != m_bills.currentValue(QStringLiteral("Fsettle")).toString();
        if (chequeChanges)
            f.heldSettlementVoided = chequeVoided(m_context, m_bills.rowKey(m_bills.currentRow()), held);
    }
    // The signed-in start date is passed as periodStart; BillSave counts a later period in the
    // file instead.
    const Verdict refusal = BillSave::save(m_context.jdm.db(), m_bills, m_rules.kind, m_mode, f,
                                           m_context.jdm.context().accStartDate);
    // When check returns false, the dialog stays open with the form as it was.
    if (!check(refusal))
        return;
    // A revision closes the dialog once saved.
    if (m_mode == EntryMode::Revise) {
        accept();
        return;
    }
    // The next bill usually shares voucher, description, day and way of settling: amount, the
    // settlement's number (a cheque's serial is its own) and payee start over.
    m_amount->reset();
    // Clearing first lets offerSettlementNumber put in a fresh number for the same way.
    m_settlementNumber->clear();
    offerSettlementNumber();
    if (m_rules.payeeBankDetails)
        applyPayee({});
    else
        m_payee->clear();
    fillSubject(); // a subject of the payee goes with it; the description's or the cashier's stays
    m_voucher->setFocus(Qt::OtherFocusReason);
}
