// The program's log: timestamped lines with the reasons behind what the screen says only briefly
// ("数据库连接失败"), on standard error and appended to a file. A log that cannot be written is
// skipped: it must never stop what it reports on.
#pragma once

#include <QString>

class ProgramLog {
public:
    static inline const QString FileName = QStringLiteral("tesvor.log");

    // The log file FileName in this folder.
    explicit ProgramLog(const QString& folder);
    QString filePath() const { return m_filePath; }
    // One line: the local time and the text, its line breaks turned into blanks.
    void write(const QString& text) const;

private:
    QString m_filePath;
};
