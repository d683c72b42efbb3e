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
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}
