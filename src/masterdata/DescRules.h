// The common descriptions: the list in code order and the entry form, whose code stays in its
// box after an add (the next entry needs another code).
#pragma once

#include "records/RecordForm.h"
#include "records/RecordList.h"

namespace DescRules {
RecordList list();
const RecordForm& form();
} // namespace DescRules
