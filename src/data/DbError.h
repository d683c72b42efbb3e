// Errors of the database file. DbOpenError is any failure to open the file as Tesvor's database
// (missing, corrupt, wrong key, not ours); DbBusyError is the file held by another connection
// where it must be had alone; DbError is a statement the engine refused.
#pragma once

#include <stdexcept>
#include <string>

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DbOpenError : public DbError {
public:
    using DbError::DbError;
};

class DbBusyError : public DbOpenError {
public:
    using DbOpenError::DbOpenError;
};
