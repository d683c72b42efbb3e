// What the mapping of a statement by hand shows while the cashier works: a first guess of each
// column's field from the header row's names, and the first lines the mapping reads from the
// file, or the reason a line is refused, or why nothing can be read yet.
#pragma once

#include "reconcile/StatementProfile.h"

namespace MappingPreview {
// The fields of the header row `headerRow` whose names a shipped layout knows; the amount style
// from the amounts found, with 借/贷 as the flag words.
StatementProfile guess(const QList<QStringList>& rows, int headerRow);
// Sets the profile's columns from the field picked for each column of the header row (none
// where nothing is); why not when one field is picked for two columns.
QString mapColumns(StatementProfile& profile, const QList<std::optional<StatementRole>>& picked,
                   const QStringList& header);
// Up to `count` lines below the header in the file's order: "第 5 行：2024-05-03 10:21:07 收入
// 1,234.56 余额 9,000.00 货款", "第 6 行不能读取：…"; a single line saying what the mapping still
// lacks when it cannot be used. The name is not needed for a preview.
QStringList lines(const StatementProfile& profile, const QList<QStringList>& rows, int count = 8);
} // namespace MappingPreview
