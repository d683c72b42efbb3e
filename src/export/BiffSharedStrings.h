// The workbook's shared string table: every text cell refers to its string by index. Written as
// SST with CONTINUE records and the EXTSST lookup that Excel expects beside it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class BiffSharedStrings {
public:
    // The string's index, adding it on first use.
    quint32 indexOf(const QString& text);
    // Appends SST, its CONTINUE records and EXTSST to the workbook stream, which starts at
    // offset 0 of out (EXTSST holds stream positions).
    void writeTo(QByteArray& out) const;

private:
    QHash<QString, quint32> m_indexes;
    QStringList m_strings;
    quint32 m_uses = 0;
};
