/*
 * Builds the dialog for one register step: a date box, then claimer, department, purpose and limit
 * for a claim, payee and amount for an issue, or a single note for settling, voiding or reporting
 * lost. Only the boxes of that step are created; the others stay null and save() reads them as
 * empty text. Saving gathers the boxes into a ChequeStep, applies it through
 * ChequeRegister::apply, and closes the dialog only when check() accepts the result.
 */
#include "cheques/ui/Jchequestep.h"

#include "cheques/ChequeRegister.h"
#include "data/Jdm.h"
#include "data/SchemaWidths.h"
#include "widgets/AmountEdit.h"
#include "widgets/AppContext.h"
#include "widgets/DateBox.h"
#include "widgets/Platform.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Limits a text box to the width of its Tcheque column, so what is typed fits what is stored.
int widthOf(const char* column) {
    return SchemaWidths::of(QStringLiteral("Tcheque"), QString::fromLatin1(column));
}

// Settling, voiding and loss share one note box; only its caption differs.
QString noteLabel(ChequeState to) {
    switch (to) {
    case ChequeState::Settled:
        return QStringLiteral("存    根");
    case ChequeState::Voided:
        return QStringLiteral("作废原因");
    default:
        return QStringLiteral("说    明");
    }
}
} // namespace

QString TJchequestep_frm::captionOf(ChequeState to) {
    switch (to) {
    case ChequeState::Claimed:
        return QStringLiteral("支票领用");
    case ChequeState::Issued:
        return QStringLiteral("支票签发");
    case ChequeState::Settled:
        return QStringLiteral("支票报销");
    case ChequeState::Voided:
        return QStringLiteral("支票作废");
    case ChequeState::Lost:
        return QStringLiteral("支票挂失");
    // Blank is never a step's target, so it has no caption and yields empty text.
    case ChequeState::Blank:
        break;
    }
    return {};
}

TJchequestep_frm::TJchequestep_frm(AppContext& context, qint64 chequeId, const QString& serial,
                                   ChequeState to, QWidget* parent)
    : EntryDialog(captionOf(to), QStringLiteral("支票 %1").arg(serial), context.prompt, parent)
    , m_context(context)
    , m_chequeId(chequeId)
    , m_to(to) {
    setObjectName(QStringLiteral("Jchequestep_frm"));
    auto* layout = new QFormLayout(page());
    layout->setHorizontalSpacing(12);
    m_date = new DateBox(page());
    m_date->setObjectName(QStringLiteral("stepdate"));
    m_date->setValue(context.platform.today());
    auto* dateLabel = new QLabel(QStringLiteral("日    期"), page());
    dateLabel->setBuddy(m_date);
    layout->addRow(dateLabel, m_date);
    // The Enter chain starts at the date and follows the boxes of the chosen step, ending at save.
    QList<QWidget*> chain{m_date};
    if (to == ChequeState::Claimed) {
        m_claimer = addText(QStringLiteral("stepclaimer"), QStringLiteral("领 用 人"), widthOf("Fclaimer"));
        m_department = addText(QStringLiteral("stepdept"), QStringLiteral("部    门"), widthOf("Fdept"));
        m_purpose = addText(QStringLiteral("steppurpose"), QStringLiteral("用    途"), widthOf("Fpurpose"));
        m_limit = new AmountEdit(page());
        m_limit->setObjectName(QStringLiteral("steplimit"));
        auto* label = new QLabel(QStringLiteral("限    额"), page());
        label->setBuddy(m_limit);
        layout->addRow(label, m_limit);
        chain << m_claimer << m_department << m_purpose << m_limit;
    } else if (to == ChequeState::Issued) {
        m_payee = addText(QStringLiteral("steppayee"), QStringLiteral("收款单位"), widthOf("Fpayee"));
        m_amount = new AmountEdit(page());
        m_amount->setObjectName(QStringLiteral("stepamount"));
        auto* label = new QLabel(QStringLiteral("金    额"), page());
        label->setBuddy(m_amount);
        layout->addRow(label, m_amount);
        chain << m_payee << m_amount;
    } else {
        // Every step other than claim and issue lands here, all with the Fvoidnote width.
        m_note = addText(QStringLiteral("stepnote"), noteLabel(to), widthOf("Fvoidnote"));
        chain << m_note;
    }
    QPushButton* save = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton1"), QStringLiteral("取消"));
    connect(save, &QPushButton::clicked, this, &TJchequestep_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    chain << save;
    setEnterChain(chain);
}

QLineEdit* TJchequestep_frm::addText(const QString& name, const QString& label, int maxLength) {
    auto* box = new QLineEdit(page());
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    auto* caption = new QLabel(label, page());
    caption->setBuddy(box);
    // Assumes page()'s layout is the QFormLayout the constructor set, so addText() must only be
    // called after it.
    static_cast<QFormLayout*>(page()->layout())->addRow(caption, box);
    return box;
}

void TJchequestep_frm::save() {
    ChequeStep step;
    step.to = m_to;
    step.date = m_date->value();
    // A box this step did not create is null and reads as empty text, so ChequeStep always has
    // every field set.
    auto text = [](const QLineEdit* box) { return box ? box->text() : QString(); };
    step.claimer = text(m_claimer);
    step.department = text(m_department);
    step.purpose = text(m_purpose);
    // The limit and amount boxes are AmountEdits, read through the same QLineEdit text.
    step.limit = text(m_limit);
    step.payee = text(m_payee);
    step.amount = text(m_amount);
    step.note = text(m_note);
    // apply() gets the cheque id, the step and the login user; a refusal leaves the dialog open.
    if (check(ChequeRegister::apply(m_context.jdm.db(), m_chequeId, step, m_context.jdm.context().loginUser)))
        accept();
}
