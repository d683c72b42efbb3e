#include "records/RecordSave.h"

#include "audit/AuditedWrite.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Transaction.h"

const FormBox* RecordForm::box(const QString& objectName) const {
    for (const FormBox& b : boxes)
        if (b.objectName == objectName)
            return &b;
    return nullptr;
}

namespace {
bool written(const FormBox& b, EntryMode mode) {
    return !b.field.isEmpty() && (!b.isKey() || mode == EntryMode::Add);
}

// A text that arrives longer than its column (pasted past the box, or from a caller without a
// box) is refused here, with its box focused, rather than by the file.
Verdict checkWidths(const Dataset& records, EntryMode mode, const RecordForm& form,
                    const FormValues& values) {
    for (const FormBox& b : form.boxes) {
        const int f = records.fieldIndex(b.field);
        if (b.kind == BoxKind::CheckBox || !written(b, mode) || f < 0)
            continue;
        const FieldDef& field = records.definition().fields[f];
        if (!fitsFieldWidth(values.value(b.objectName), field))
            return Refusal{QStringLiteral("系统提示：%1不能超过%2个字符！")
                               .arg(field.caption, QString::number(field.width)),
                           b.objectName};
    }
    return std::nullopt;
}
} // namespace

QVariantMap RecordSave::rowOf(const RecordForm& form, EntryMode mode, const FormValues& values) {
    QVariantMap row;
    for (const FormBox& b : form.boxes) {
        if (!written(b, mode))
            continue;
        const QString text = values.value(b.objectName);
        row.insert(b.field, b.kind == BoxKind::CheckBox ? QVariant(!text.isEmpty()) : QVariant(text));
    }
    if (form.adjustRow)
        form.adjustRow(row, mode, values);
    return row;
}

Verdict RecordSave::save(Dataset& records, EntryMode mode, const RecordForm& form, const FormValues& values) {
    for (const FormBox& b : form.boxes)
        if (!b.requiredMessage.isEmpty() && values.value(b.objectName).isEmpty())
            return Refusal{b.requiredMessage, b.objectName};
    if (Verdict refusal = checkWidths(records, mode, form, values))
        return refusal;
    if (form.extraChecks)
        if (Verdict refusal = form.extraChecks(values))
            return refusal;
    if (mode == EntryMode::Add) {
        for (const FormBox& b : form.boxes)
            if (b.isKey() && records.locate(b.field, values.value(b.objectName)))
                return Refusal{b.duplicateMessage, b.objectName};
    }
    if (form.recordChecks)
        if (Verdict refusal = form.recordChecks(records, mode, values))
            return refusal;
    Transaction tx(records.database());
    if (form.seatLock)
        records.database().lock(*form.seatLock);
    if (mode == EntryMode::Add)
        AuditedWrite::append(records, rowOf(form, mode, values));
    else
        AuditedWrite::edit(records, records.currentRow(), rowOf(form, mode, values));
    tx.commit();
    return std::nullopt;
}
