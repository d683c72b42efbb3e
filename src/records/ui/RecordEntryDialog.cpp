#include "records/ui/RecordEntryDialog.h"

#include "data/Dataset.h"
#include "data/Money.h"
#include "records/RecordSave.h"
#include "widgets/AmountEdit.h"
#include "widgets/LookupEdit.h"
#include "widgets/UpperCaseTyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int CheckColumns = 3;

QString textOf(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* check = qobject_cast<const QCheckBox*>(box))
        return check->isChecked() ? QStringLiteral("1") : QString();
    return static_cast<const QLineEdit*>(box)->text();
}
} // namespace

RecordEntryDialog::RecordEntryDialog(RecordForm form, Dataset& records, EntryMode mode, Prompt& prompt,
                                     QWidget* parent)
    : EntryDialog(form.caption, form.pageCaption, prompt, parent)
    , m_form(std::move(form))
    , m_records(records)
    , m_mode(mode) {
    // A misspelled field would leave its box unfilled and unwritten, unnoticed.
    for (const FormBox& described : m_form.boxes)
        if (!described.field.isEmpty() && m_records.fieldIndex(described.field) < 0)
            throw std::invalid_argument(QStringLiteral("数据集 %1 没有字段 %2")
                                            .arg(m_records.definition().name, described.field)
                                            .toStdString());
    auto* pageLayout = new QHBoxLayout(page());
    m_picture = new QLabel(page());
    m_picture->hide();
    pageLayout->addWidget(m_picture, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout;
    pageLayout->addLayout(column, 1);
    auto* lines = new QFormLayout;
    lines->setHorizontalSpacing(12);
    column->addLayout(lines);
    m_checks = new QGridLayout;
    column->addLayout(m_checks);
    for (const FormBox& described : m_form.boxes) {
        QWidget* box = makeBox(described);
        box->setAccessibleName(described.label.simplified());
        if (described.checkBox) {
            m_checks->addWidget(box, int(m_checks->count()) / CheckColumns,
                                int(m_checks->count()) % CheckColumns);
        } else if (described.besidePrevious && m_line) {
            m_line->addWidget(box);
        } else {
            auto* label = new QLabel(described.label, page());
            label->setBuddy(box);
            m_labels.insert(box, label);
            m_line = new QHBoxLayout;
            m_line->addWidget(box);
            lines->addRow(label, m_line);
        }
        m_boxes << box;
    }
    QPushButton* saveButton = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(m_form.cancelButton, QStringLiteral("取消"));
    connect(saveButton, &QPushButton::clicked, this, &RecordEntryDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_form.enterChain)
        chainEnter(saveButton);
    if (m_mode == EntryMode::Revise)
        fillFromCurrentRow();
    followApplicability();
}

// Boxes that apply only to some entries (the bank of a bank account) follow every change.
void RecordEntryDialog::followApplicability() {
    const bool any = std::any_of(m_form.boxes.begin(), m_form.boxes.end(),
                                 [](const FormBox& box) { return bool(box.appliesWhen); });
    if (!any)
        return;
    for (QWidget* box : std::as_const(m_boxes)) {
        if (auto* combo = qobject_cast<QComboBox*>(box))
            connect(combo, &QComboBox::currentTextChanged, this, &RecordEntryDialog::updateApplicability);
        else if (auto* check = qobject_cast<QCheckBox*>(box))
            connect(check, &QCheckBox::toggled, this, &RecordEntryDialog::updateApplicability);
        else
            connect(static_cast<QLineEdit*>(box), &QLineEdit::textChanged, this,
                    &RecordEntryDialog::updateApplicability);
    }
    updateApplicability();
}

void RecordEntryDialog::updateApplicability() {
    const FormValues v = values();
    for (int i = 0; i < m_boxes.size(); ++i) {
        const auto& applies = m_form.boxes[i].appliesWhen;
        if (!applies)
            continue;
        const bool enabled = applies(v);
        m_boxes[i]->setEnabled(enabled);
        if (QLabel* label = m_labels.value(m_boxes[i]))
            label->setEnabled(enabled);
    }
}

QWidget* RecordEntryDialog::makeBox(const FormBox& described) {
    if (described.checkBox) {
        auto* check = new QCheckBox(described.label, page());
        check->setObjectName(described.objectName);
        return check;
    }
    if (described.dropDown || !described.choices.isEmpty()) {
        auto* combo = new QComboBox(page());
        combo->setObjectName(described.objectName);
        combo->addItems(described.choices);
        return combo;
    }
    if (described.amount) {
        auto* amount = new AmountEdit(page());
        amount->setObjectName(described.objectName);
        amount->setMinimumWidth(textBoxWidth(amount->fontMetrics(), 16));
        return amount;
    }
    QLineEdit* edit = described.lookup || described.picked ? new LookupEdit(page()) : new QLineEdit(page());
    if (described.picked) {
        auto* lookup = static_cast<LookupEdit*>(edit);
        lookup->setPickOnly(true);
        connect(lookup, &LookupEdit::buttonClicked, this, [this, lookup, described] {
            if (const std::optional<QString> text = pick(described, lookup->text()))
                lookup->setText(*text);
        });
    }
    edit->setObjectName(described.objectName);
    const int f = m_records.fieldIndex(described.field);
    const int width = f >= 0 ? m_records.definition().fields[f].width : 0;
    const int maxLength = described.maxLength > 0 ? described.maxLength : width;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setMinimumWidth(textBoxWidth(edit->fontMetrics(), width > 0 ? width : maxLength));
    // A code is never written again when revising: it shows, and cannot be typed over.
    edit->setReadOnly(described.readOnly || described.picked ||
                      (described.isKey() && m_mode == EntryMode::Revise));
    if (described.upperCase)
        typeInUpperCase(edit);
    return edit;
}

std::optional<QString> RecordEntryDialog::pick(const FormBox&, const QString&) {
    return std::nullopt;
}

void RecordEntryDialog::setPicture(const QPixmap& picture) {
    m_picture->setPixmap(picture);
    m_picture->show();
}

void RecordEntryDialog::chainEnter(QPushButton* save) {
    for (int i = 0; i < m_boxes.size(); ++i) {
        QWidget* following = i + 1 < m_boxes.size() ? m_boxes[i + 1] : save;
        const auto& choose = m_form.boxes[i].enterNext;
        if (!choose) {
            setEnterNext(m_boxes[i], [following] { return following; });
            continue;
        }
        setEnterNext(m_boxes[i], [this, choose, following]() -> QWidget* {
            const QString name = choose(values());
            QWidget* next = name.isEmpty() ? nullptr : findChild<QWidget*>(name);
            return next ? next : following;
        });
    }
}

FormValues RecordEntryDialog::values() const {
    FormValues v;
    for (int i = 0; i < m_boxes.size(); ++i)
        v.insert(m_form.boxes[i].objectName, textOf(m_boxes[i]));
    return v;
}

void RecordEntryDialog::fillFromCurrentRow() {
    for (int i = 0; i < m_boxes.size(); ++i) {
        const FormBox& described = m_form.boxes[i];
        if (described.field.isEmpty())
            continue;
        // A null field leaves its box empty.
        const QVariant value = m_records.currentValue(described.field);
        // A value that is not among the items leaves the list empty, rather than showing (and
        // saving) another item in its place.
        if (auto* combo = qobject_cast<QComboBox*>(m_boxes[i]))
            combo->setCurrentIndex(
                combo->findText(value.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
        else if (auto* check = qobject_cast<QCheckBox*>(m_boxes[i]))
            check->setChecked(value.toBool());
        else if (auto* amount = qobject_cast<AmountEdit*>(m_boxes[i]))
            amount->setAmount(value.value<Money>());
        else
            setBoxText(static_cast<QLineEdit*>(m_boxes[i]), value.toString());
    }
}

QWidget* RecordEntryDialog::firstEditableBox() const {
    for (QWidget* box : m_boxes) {
        const auto* edit = qobject_cast<const QLineEdit*>(box);
        if (box->isEnabled() && (!edit || !edit->isReadOnly()))
            return box;
    }
    return m_boxes.isEmpty() ? nullptr : m_boxes.first();
}

void RecordEntryDialog::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    if (QWidget* first = firstEditableBox())
        first->setFocus(Qt::ActiveWindowFocusReason);
}

void RecordEntryDialog::save() {
    if (check(RecordSave::save(m_records, m_mode, m_form, values())))
        saved();
}

void RecordEntryDialog::saved() {
    if (m_mode == EntryMode::Revise)
        accept();
    else
        clearAfterAdd();
}

void RecordEntryDialog::clearAfterAdd() {
    // The dialog stays open for the next record; a drop-down keeps its choice.
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (auto* check = qobject_cast<QCheckBox*>(m_boxes[i]))
            check->setChecked(false);
        else if (m_form.boxes[i].keepAfterAdd)
            continue;
        else if (auto* amount = qobject_cast<AmountEdit*>(m_boxes[i]))
            amount->reset();
        else if (auto* edit = qobject_cast<QLineEdit*>(m_boxes[i]))
            edit->clear();
    }
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}
