// The organization profile's form: the organization's name and short name, required, and its
// province and city, side by side.
#pragma once

#include "records/RecordForm.h"

namespace RegistryRules {
inline const QString Registered = QStringLiteral("系统提示：注册成功！");
const RecordForm& form();
} // namespace RegistryRules
