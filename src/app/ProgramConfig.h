// tesvor.conf beside the program: `key=value` lines that say where the program's books are, a file
// (`file=`) or a database server (`server=postgresql://…`, with `passwordfile=` naming the file that
// holds the server's password). Blank lines and lines starting with `#` are notes; any other line
// must be a known key with a value, so a mistyped setting is refused rather than silently ignored.
#pragma once

#include <QString>

struct ProgramConfig {
    static inline const QString FileName = QStringLiteral("tesvor.conf");

    QString file;         // the database file named by `file=`; empty when none is named
    QString server;       // the server's URL named by `server=`; empty when none is named
    QString passwordFile; // the file holding the server's password; empty: asked at sign-in if needed
    QString error;        // why the text was refused; empty when it was read
};

ProgramConfig readProgramConfig(const QString& text);
