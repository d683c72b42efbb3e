#include "records/RecordSave.h"

#include "data/Dataset.h"

const BoxSpec* FormSpec::box(const QString& objectName) const {
    for (const BoxSpec& b : boxes)
        if (b.objectName == objectName)
            return &b;
    return nullptr;
}

QVariantMap RecordSave::rowOf(const FormSpec& form, EntryMode mode, const FormValues& values) {
    QVariantMap row;
    for (const BoxSpec& b : form.boxes) {
        if (b.field.isEmpty() || (b.isKey() && mode != EntryMode::Add))
            continue;
        row.insert(b.field, values.value(b.objectName));
    }
    if (form.adjustRow)
        form.adjustRow(row, values);
    return row;
}

Verdict RecordSave::save(Dataset& records, EntryMode mode, const FormSpec& form, const FormValues& values) {
    for (const BoxSpec& b : form.boxes)
        if (!b.requiredMessage.isEmpty() && values.value(b.objectName).isEmpty())
            return Refusal{b.requiredMessage, b.objectName};
    if (form.extraChecks)
        if (Verdict refusal = form.extraChecks(values))
            return refusal;
    if (mode == EntryMode::Add) {
        for (const BoxSpec& b : form.boxes)
            if (b.isKey() && records.locate(b.field, values.value(b.objectName)))
                return Refusal{b.duplicateMessage, b.objectName};
        records.append(rowOf(form, mode, values));
    } else {
        records.edit(records.currentRow(), rowOf(form, mode, values));
    }
    return std::nullopt;
}
