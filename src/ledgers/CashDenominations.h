// The denominations a new cash count offers ("券别"), in the order they were entered: the list and
// the entry form. A count copies each denomination's name and value into its own lines, so
// changing or deleting one here never changes a saved count.
#pragma once

#include "records/RecordForm.h"
#include "records/RecordList.h"

namespace CashDenominations {
RecordList list();
const RecordForm& form();
} // namespace CashDenominations
