// Where the program finds its templates and its books. Run from the build (or any folder that
// holds it), everything sits beside the binary, as it always has. Installed, the templates are
// under ../share/tesvor and the database lives in the person's data folder, unless a database
// beside the program or the file or server named in tesvor.conf says otherwise.
#pragma once

#include "data/StoreAddress.h"
#include "io/UserDataFolder.h"

#include <QString>

struct ProgramPlaces {
    QString files; // the folder whose report/ holds the templates and docs/ the user's guide
    StoreAddress store{
        QString()};           // the books: the database file, or the server with its password file's password
    bool userDatabase{false}; // the database is the one in the person's data folder
    QString error;            // tesvor.conf was refused; the other fields are empty
};

// The folder whose report/ holds the templates, for a binary in `programFolder`.
QString programFiles(const QString& programFolder);

// `programFolder` is the binary's folder, `userDataFolder` where an installed program keeps
// its database (~/.local/share/Tesvor).
ProgramPlaces findProgramPlaces(const QString& programFolder, const QString& userDataFolder);

// On an installed program's first start: makes the database in the person's data folder and
// returns the message that says where it is; the empty text when nothing had to be made.
// Throws (TesvorError) when the folder or the file cannot be made.
QString createUserDatabase(const ProgramPlaces& places);
