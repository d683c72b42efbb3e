// The accountant's chart of subjects kept in the book (Tsubject): what a voucher line's code must
// be found in, as a leaf, and where a line takes its subject's name from.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Database;

struct Subject {
    QString code;
    QString name;
    QString direction = QStringLiteral("借"); // 借 or 贷
    bool leaf = true;

    bool operator==(const Subject&) const = default;
};

namespace Subjects {
QHash<QString, Subject> chart(Database& db);
// Adds the subjects, or revises those whose code is kept already, in one transaction; each
// change leaves its row in the audit trail as a change made in the chart's window does.
void store(Database& db, const QList<Subject>& subjects);
} // namespace Subjects
