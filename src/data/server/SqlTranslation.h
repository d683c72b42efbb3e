// The program's SQL, written once for both stores, as the database server reads it: SQLite's
// placeholders `?` and `?N` become `$N`, numbered as SQLite numbers them (a bare `?` takes the
// highest number so far plus one); every ORDER BY term gets SQLite's place for NULL (first when
// ascending, last when descending), so lists and batches come in the same order on both stores.
// Quoted text, quoted names and comments are left as they are.
#pragma once

#include <QHash>
#include <QStringList>

struct TranslatedSql {
    QString text;
    // The highest placeholder number.
    int parameterCount = 0;
    // Each name written in the statement, by its lower-case form: the server gives back result
    // columns folded to lower case, and the program asks for them as it wrote them.
    QHash<QString, QString> spellings;
    // The tables the statement writes (INSERT INTO, UPDATE, DELETE FROM), as written, once each.
    QStringList writtenTables;
};

TranslatedSql translateSql(const QString& sql);
