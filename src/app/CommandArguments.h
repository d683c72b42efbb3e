// The words of an admin command split into its positional arguments and its "--name value"
// options, in the order given; each command then reads the options it knows.
#pragma once

#include <QList>
#include <QStringList>

#include <utility>

struct CommandArguments {
    QStringList positional;
    QList<std::pair<QString, QString>> options;
};

// An error text ("--to 缺少取值") when an option has no value; empty otherwise.
QString splitArguments(const QStringList& args, CommandArguments& split);
