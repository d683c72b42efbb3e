// The commands of tesvor-admin: each works on the database file without the windows.
#pragma once

#include "data/StoreAddress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

struct AdminCommand {
    QString name;
    QString usage;     // the synopsis, without "tesvor-admin" and --db
    QString summary;   // one line for the overview
    QString help;      // what `help COMMAND` adds: the arguments, what happens, the exit codes
    bool needsWindows; // runs inside a QApplication (preview, designer)
    // args: what follows the command name, with --db already taken out; db: the database path.
    int (*run)(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
};

const QList<AdminCommand>& adminCommands();
const AdminCommand* findAdminCommand(const QString& name);
