// Where a stored template path points. A relative path is taken from the program's folder, so
// templates chosen from its report folder keep working when the folder moves; an absolute path
// stays as stored.
#pragma once

#include <QString>

namespace TemplatePaths {

// The file a stored path names; the empty text for an empty path.
QString resolve(const QString& stored, const QString& programFolder);
// What to store for a file the person chose: relative to the program's folder when the file lies
// inside it, otherwise the full path as chosen.
QString toStored(const QString& chosen, const QString& programFolder);
// Whether a stored path names an existing file (not a folder).
bool exists(const QString& stored, const QString& programFolder);

} // namespace TemplatePaths
