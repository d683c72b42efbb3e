// tesvor.conf beside the program: `key=value` lines that say where the program's database is.
// Blank lines and lines starting with `#` are notes; any other line must be a known key with a
// value, so a mistyped setting is refused rather than silently ignored.
#pragma once

#include <QString>

struct ProgramConfig {
    static inline const QString FileName = QStringLiteral("tesvor.conf");

    QString file;  // the database file named by `file=`; empty when none is named
    QString error; // why the text was refused; empty when it was read
};

ProgramConfig readProgramConfig(const QString& text);
