#include "io/ProgramLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

ProgramLog::ProgramLog(const QString& folder)
    : m_filePath(QDir(folder).filePath(FileName)) {}

void ProgramLog::write(const QString& text) const {
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray line =
        (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + flat + u'\n')
            .toUtf8();
    std::fputs(line.constData(), stderr);
    QFile file(m_filePath);
    // Its lines name files and say what failed on them: for the owner's eyes only.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.write(line);
}
