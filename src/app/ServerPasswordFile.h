// The file that holds the database server's password for tesvor.conf's `passwordfile=`: its first
// line is the password. Only a file of the person's own that no one else may read is taken, so the
// password does not lie open to every account on the computer.
#pragma once

#include <QString>

// Throws TesvorError naming the file when it cannot be read, is someone else's, is open to the
// group or others, or is empty.
QString readServerPasswordFile(const QString& path);
