// The data module: the one database connection, the sign-in context, and the datasets by their
// names. Each window makes its own dataset instance, so one window's statement never replaces
// the rows another window shows.
#pragma once

#include "data/Database.h"
#include "data/Dataset.h"
#include "data/SignInContext.h"
#include "io/SessionLock.h"

#include <memory>

class TJdm {
public:
    TJdm() = default;

    // Opens the books, replacing any earlier connection, which is closed; throws DbOpenError.
    // Datasets made on the earlier one keep it as an object, so they can still be used (each read
    // throws DbError) and destroyed, never dangle.
    void connect(const StoreAddress& store);
    // The books last connected to (with the server's password, where one was given).
    const StoreAddress& store() const { return m_store; }
    // Closes the file; datasets made on the connection can no longer read but may still be destroyed.
    void disconnect();
    bool isConnected() const { return m_db && m_db->isOpen(); }
    // Throws DbError when not connected.
    Database& db();

    std::unique_ptr<Dataset> makeDataset(const QString& name, QObject* parent = nullptr);

    // The mark that this program works on the file for the session; see SessionLock.
    SessionLock& session() { return m_session; }

    SignInContext& context() { return m_context; }
    const SignInContext& context() const { return m_context; }

private:
    std::shared_ptr<Database> m_db; // shared with the datasets made on it
    StoreAddress m_store{QString()};
    SignInContext m_context;
    SessionLock m_session;
};
