// The tables one level of a transaction wrote, each once, in the order first written, with who
// wrote it: the one origin that did, or none when several did (then even a writer must read its
// table again, since others changed it too).
#pragma once

#include <QList>
#include <QString>

class WrittenTables {
public:
    struct Write {
        QString table;
        const void* origin = nullptr;
    };

    void note(const QString& table, const void* origin);
    // An inner level's writes become this level's.
    void take(const WrittenTables& inner);
    const QList<Write>& writes() const { return m_writes; }

private:
    QList<Write> m_writes;
};
