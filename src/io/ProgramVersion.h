// The program's version, taken from the build (the project's version in CMake), so the About box,
// `--version` and the package always agree.
#pragma once

#include <QString>

QString programVersion();
