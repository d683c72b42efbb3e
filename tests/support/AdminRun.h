// An admin command run inside the test, with its exit code and what it printed on each stream.
#pragma once

#include "app/AdminCommands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

struct AdminRun {
    int exitCode = 0;
    QString out;
    QString err;
};

inline AdminRun admin(const QString& name, const QStringList& args, const QString& db) {
    const AdminCommand* command = findAdminCommand(name);
    if (!command)
        qFatal("no command %s", qPrintable(name));
    AdminRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = command->run(args, db, out, err);
    return run;
}
