// What kind of failure an engine reported, the same for every store, so the program words it and
// acts on it (a busy database, a full disk) without knowing the engine's own codes.
#pragma once

#include <QString>

enum class DbFailure {
    Busy,         // another connection holds what this one must write
    Locked,       // another operation of this same connection holds it
    Full,         // no room left on the disk
    ReadOnly,     // the store may be read but not written
    CantOpen,     // the store cannot be opened or written, often for want of permission
    Io,           // reading or writing failed below the engine
    NotADatabase, // not a database, or the key is wrong
    Corrupt,      // the database is damaged
    NoMem,        // out of memory
    Constraint,   // a value the schema's rules refuse
    Connection,   // the database server cannot be reached, or the connection broke
    Auth,         // the database server refused the login
    Other,
};

// The failure in words a person can act on. A file store may be the database or a copy being
// written, so the words speak of "the file".
QString failureWords(DbFailure failure);
