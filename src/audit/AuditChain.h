// The hash chain of the audit trail. Each row's Fhash is the SHA-256 (lower-case hex) of the
// row's fields followed by the hash of the row before it (empty for the first row). The fields
// are written one after another in a fixed order (Fid, Ftime, Fuser, Ftable, Fkey, Faction,
// Fchanges, then the previous hash), each as its UTF-8 byte count in decimal, a colon and its
// bytes, and a null field as a single "-": no two different rows serialise alike, whatever
// their texts hold. Editing a row breaks its own hash, removing one breaks the next row's, and
// moving rows breaks both the moved and their neighbours'.
#pragma once

#include <QString>
#include <QStringList>

class Database;

namespace AuditChain {
struct Row {
    qint64 id = 1;
    QString time;
    QString user;
    QString table;
    QString key;
    QString action;
    QString changes;
};

// The serialisation described above, before hashing.
QByteArray serialised(const Row& row, const QString& previousHash);
QString hashOf(const Row& row, const QString& previousHash);

// One line per row that does not follow from the rows before it, naming the row; empty when the
// chain is whole. Throws DbError when the trail cannot be read.
QStringList problems(Database& db);
} // namespace AuditChain
