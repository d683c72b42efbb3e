// Where the user's guide is: a Markdown file with its pictures, in docs/ of the folder that holds
// the program's files (beside the binary in a build, under share/tesvor when installed).
#pragma once

#include <QString>

namespace UserGuide {
// The guide's file for the program's files in `programFolder`.
QString file(const QString& programFolder);
} // namespace UserGuide
