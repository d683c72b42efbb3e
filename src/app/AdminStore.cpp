/*
 * Gives admin commands one place to name a store, open it for reading, or refuse it, chosen by
 * whether it is a file or a server.
 */
#include "app/AdminStore.h"

#include "data/Database.h"

#include <QDir>

QString storeName(const StoreAddress& store) {
    return store.kind() == StoreAddress::Kind::File ? QDir::toNativeSeparators(store.path())
                                                    : store.displayText();
}

// A file is opened read-only; a server is opened through the normal open path.
std::unique_ptr<Database> openForReading(const StoreAddress& store) {
    return store.kind() == StoreAddress::Kind::File ? Database::openReadOnly(store.path())
                                                    : Database::open(store);
}

bool refusedOnServer(const StoreAddress& store, const QString& command, QTextStream& err) {
    // File stores pass silently; only a server store is refused, with a message.
    if (store.kind() != StoreAddress::Kind::Server)
        return false;
    err << QStringLiteral("%1 只用于数据库文件，%2 上的数据库由服务器自己保管\n")
               .arg(command, store.displayText());
    return true;
}
