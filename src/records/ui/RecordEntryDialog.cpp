#include "records/ui/RecordEntryDialog.h"

#include "data/Dataset.h"
#include "records/RecordSave.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Wide enough for the field's text, within what a dialog can hold.
int boxWidthFor(const QFontMetrics& metrics, int characters) {
    const int shown = qBound(10, characters, 32);
    return metrics.horizontalAdvance(QString(shown, u'0')) + 24;
}

QString textOf(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return static_cast<const QLineEdit*>(box)->text();
}
} // namespace

RecordEntryDialog::RecordEntryDialog(FormSpec form, Dataset& records, EntryMode mode, Prompt& prompt,
                                     QWidget* parent)
    : EntryDialog(form.caption, form.pageCaption, prompt, parent)
    , m_form(std::move(form))
    , m_records(records)
    , m_mode(mode) {
    auto* layout = new QFormLayout(page());
    layout->setHorizontalSpacing(12);
    for (const BoxSpec& spec : m_form.boxes) {
        QWidget* box = makeBox(spec);
        auto* label = new QLabel(spec.label, page());
        label->setBuddy(box);
        box->setAccessibleName(spec.label.simplified());
        layout->addRow(label, box);
        m_boxes << box;
    }
    QPushButton* saveButton = addButton(QStringLiteral("savbtn"), QStringLiteral("保存"));
    QPushButton* cancel = addButton(QStringLiteral("cancelbtn"), QStringLiteral("取消"));
    connect(saveButton, &QPushButton::clicked, this, &RecordEntryDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    chainEnter(saveButton);
    if (m_mode == EntryMode::Revise)
        fillFromCurrentRow();
}

QWidget* RecordEntryDialog::makeBox(const BoxSpec& spec) {
    if (!spec.choices.isEmpty()) {
        auto* combo = new QComboBox(page());
        combo->setObjectName(spec.objectName);
        combo->addItems(spec.choices);
        return combo;
    }
    auto* edit = new QLineEdit(page());
    edit->setObjectName(spec.objectName);
    const int f = m_records.fieldIndex(spec.field);
    const int width = f >= 0 ? m_records.definition().fields[f].width : 0;
    const int maxLength = spec.maxLength > 0 ? spec.maxLength : width;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setMinimumWidth(boxWidthFor(edit->fontMetrics(), width > 0 ? width : maxLength));
    if (spec.upperCase)
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text)
                return;
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        });
    return edit;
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
        const BoxSpec& spec = m_form.boxes[i];
        if (spec.field.isEmpty())
            continue;
        // A null field leaves its box empty.
        const QString text = m_records.currentValue(spec.field).toString();
        if (auto* combo = qobject_cast<QComboBox*>(m_boxes[i]))
            combo->setCurrentText(text);
        else
            static_cast<QLineEdit*>(m_boxes[i])->setText(text);
    }
}

void RecordEntryDialog::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::ActiveWindowFocusReason);
}

void RecordEntryDialog::save() {
    if (!check(RecordSave::save(m_records, m_mode, m_form, values())))
        return;
    if (m_mode == EntryMode::Revise) {
        accept();
        return;
    }
    clearAfterAdd();
}

void RecordEntryDialog::clearAfterAdd() {
    // The dialog stays open for the next record; a drop-down keeps its choice.
    for (int i = 0; i < m_boxes.size(); ++i)
        if (auto* edit = qobject_cast<QLineEdit*>(m_boxes[i]); edit && !m_form.boxes[i].keepAfterAdd)
            edit->clear();
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}
