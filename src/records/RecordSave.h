// The one save rule of every described entry dialog: required boxes in order, texts within their
// columns, the extra checks, the duplicate search when adding, the checks against the stored
// records, then append or revise the current row.
#pragma once

#include "data/EntryMode.h"
#include "records/RecordForm.h"

class Dataset;

namespace RecordSave {
// The row the boxes stand for: each box's text under its field (an empty text is written as
// null, a check box as true or false), the key only when adding, then the form's own adjustment.
QVariantMap rowOf(const RecordForm& form, EntryMode mode, const FormValues& values);
// Saves into `records` (open; the list's dataset). Nothing is written when a check fails. In add
// mode a duplicate moves the dataset's current row to the record that has the code.
Verdict save(Dataset& records, EntryMode mode, const RecordForm& form, const FormValues& values);
} // namespace RecordSave
