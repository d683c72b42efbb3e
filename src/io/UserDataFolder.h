// The person's data folder for Tesvor, by the desktop's rules (XDG_DATA_HOME): where an installed
// program keeps its database, and where the log and the automatic backups of books kept on a
// server go, since a server has no folder on this computer.
#pragma once

#include <QString>

QString userDataFolder();
