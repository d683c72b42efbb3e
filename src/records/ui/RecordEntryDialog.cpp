#include "records/ui/RecordEntryDialog.h"

#include "data/Dataset.h"
#include "records/RecordSave.h"
#include "records/ui/BoxKinds.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int CheckColumns = 3;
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
        if (described.kind == BoxKind::CheckBox) {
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
    for (int i = 0; i < m_boxes.size(); ++i)
        boxAdapter(m_form.boxes[i].kind).onChange(m_boxes[i], [this] { updateApplicability(); });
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
    BoxMaking making;
    making.parent = page();
    const int f = m_records.fieldIndex(described.field);
    making.fieldWidth = f >= 0 ? m_records.definition().fields[f].width : 0;
    // A code is never written again when revising.
    making.fixed = described.isKey() && m_mode == EntryMode::Revise;
    making.pick = [this, described](const QString& current) { return pick(described, current); };
    return boxAdapter(described.kind).make(described, making);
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
        v.insert(m_form.boxes[i].objectName, boxAdapter(m_form.boxes[i].kind).read(m_boxes[i]));
    return v;
}

void RecordEntryDialog::fillFromCurrentRow() {
    for (int i = 0; i < m_boxes.size(); ++i) {
        const FormBox& described = m_form.boxes[i];
        if (described.field.isEmpty())
            continue;
        boxAdapter(described.kind).fill(m_boxes[i], m_records.currentValue(described.field));
    }
}

QWidget* RecordEntryDialog::firstEditableBox() const {
    for (int i = 0; i < m_boxes.size(); ++i)
        if (boxAdapter(m_form.boxes[i].kind).takesInput(m_boxes[i]))
            return m_boxes[i];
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
    // The dialog stays open for the next record.
    for (int i = 0; i < m_boxes.size(); ++i)
        boxAdapter(m_form.boxes[i].kind).clear(m_boxes[i], m_form.boxes[i]);
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}
