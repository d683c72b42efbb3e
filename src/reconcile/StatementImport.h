// Importing a bank statement into an account's statement rows: the header is found by a named
// layout (shipped, or mapped by hand and saved) or by the first shipped one that fits, the lines
// are read, and the new ones are written in one transaction with a record of the import. A line already
// imported (the same bank serial, else the same fingerprint with the same occurrence in its file) is skipped,
// so a statement that overlaps an earlier one adds only what is new.
#pragma once

#include "reconcile/StatementLines.h"

#include <QDateTime>

class Database;

struct StatementImportRequest {
    QString accountNumber;
    QString fileName;   // recorded with the import
    QString layoutName; // empty: recognised from the header
    QString user;
    QDateTime time;
};

struct StatementImportResult {
    QString layoutName;
    int read = 0; // the lines below the header, refused ones included
    int added = 0;
    int skipped = 0; // already there
    QList<LineRefusal> refused;
    QStringList balanceBreaks;

    // The lines a person reads after the import: the counts, then each refusal and balance break.
    QStringList summary() const;
};

namespace StatementImport {
// A shipped layout by its name. Throws StatementError when there is none of that name.
StatementLayout layoutNamed(const QString& name);
// The header of the rows under the layout of that name, a shipped one or a profile saved in the
// file; under the first shipped layout that fits when `name` is empty. None when the rows have no
// such header; throws StatementError when no layout has the name.
std::optional<HeaderMatch> header(Database& db, const QString& name, const QList<QStringList>& rows);
// Throws StatementError when the account is no bank account of the book or no header is found;
// the file is then unchanged.
StatementImportResult run(Database& db, const StatementImportRequest& request,
                          const QList<QStringList>& rows);
} // namespace StatementImport
