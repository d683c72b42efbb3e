// tesvor-admin run as a process of its own (the test defines TESVOR_ADMIN as its path), with its exit
// code and what it printed on each stream.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct AdminProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline AdminProcessRun admin(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(TESVOR_ADMIN), args);
    if (!process.waitForFinished(300000))
        qFatal("tesvor-admin did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// What a check of the run shows when it fails.
inline QString failure(const AdminProcessRun& run) {
    return QStringLiteral("exit %1\nout: %2\nerr: %3").arg(run.exitCode).arg(run.out, run.err);
}
