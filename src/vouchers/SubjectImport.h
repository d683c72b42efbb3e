// Importing the chart of subjects from the accountant's spreadsheet: what the file would add,
// revise, leave as it is or refuse, shown before anything is written, then the subjects added or
// revised by code in one transaction (Subjects::store, recorded in the audit trail). Subjects of
// the book that the file does not name are kept.
#pragma once

#include "vouchers/SubjectSheet.h"

class Database;

enum class SubjectChange { Add, Revise, Same, Refused };

struct SubjectImportLine {
    int fileRow = 0;
    Subject subject;
    SubjectChange change = SubjectChange::Refused;
    QString reason; // of a refusal
};

struct SubjectImportPlan {
    QString sheet;
    int headerRow = 0;
    bool leavesDerived = false;
    QList<SubjectImportLine> lines;

    int count(SubjectChange change) const;
    // The subjects to add and to revise, in the file's order.
    QList<Subject> toStore() const;
    // What the import comes to, then each refused row with its reason.
    QStringList summary() const;
};

namespace SubjectImport {
// Reads the file (.xls, .xlsx or .csv) and weighs each row against the chart in the book.
// Throws SubjectFileError when the file cannot be read or has no header of a chart.
SubjectImportPlan plan(Database& db, const QString& path);
// The same for cells already read.
SubjectImportPlan plan(Database& db, const QList<Sheet>& sheets);
// Stores what the plan adds and revises; returns how many subjects were written.
int apply(Database& db, const SubjectImportPlan& plan);
// The words of a change as the preview shows them ("新增").
QString changeText(SubjectChange change);
} // namespace SubjectImport
