// The help of tesvor-admin: the overview of all commands and one command's own page, asked for
// with --help, `help [COMMAND]` or `COMMAND --help`.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

QString adminOverview();
// The exit code when the arguments ask for help, after writing it (to standard output, or the
// complaint to standard error); nothing when they ask for a command to run.
std::optional<int> answerHelp(const QStringList& args, QTextStream& out, QTextStream& err);
