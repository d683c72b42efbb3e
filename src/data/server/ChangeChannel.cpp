/*
 * Listens for change notifications on the session's connection and hands each announced table name
 * to the callback from the event loop. Notifications arrive two ways: the socket notifier wakes
 * readSocket when bytes come in while the program is idle, and the session's after-command hook
 * calls takeNotifications after each command. Both gather names into m_pending and queue one
 * deliver() at a time.
 */
#include "data/server/ChangeChannel.h"

#include "data/server/ServerSession.h"

#include <libpq-fe.h>

const char* const ChangeChannel::Name = "tesvor";

ChangeChannel::ChangeChannel(std::shared_ptr<ServerSession> session,
                             std::function<void(const QString& table)> heard)
    : m_session(std::move(session))
    , m_heard(std::move(heard))
    , m_socket(PQsocket(m_session->connection()), QSocketNotifier::Read) {
    // The LISTEN goes through checked, so a refusal throws before the hook or the notifier is set
    // up.
    PQclear(m_session->checked(PQexec(m_session->connection(), QByteArray("LISTEN ") + Name)));
    m_session->setAfterCommand([this] { takeNotifications(); });
    connect(&m_socket, &QSocketNotifier::activated, this, [this] { readSocket(); });
}

ChangeChannel::~ChangeChannel() {
    // The hook captures this, so it is cleared before the object goes away.
    m_session->setAfterCommand({});
}

void ChangeChannel::readSocket() {
    // A return of 0 from PQconsumeInput means the connection failed.
    if (!PQconsumeInput(m_session->connection())) {
        // The connection is gone; the next command says so, and the socket must not wake us for ever.
        m_socket.setEnabled(false);
        return;
    }
    takeNotifications();
}

void ChangeChannel::takeNotifications() {
    pg_conn* connection = m_session->connection();
    const int own = PQbackendPID(connection);
    while (PGnotify* notification = PQnotifies(connection)) {
        const QString table = QString::fromUtf8(notification->extra);
        // A notification whose sending backend is this connection's own is dropped, and a table
        // already pending is not added twice.
        if (notification->be_pid != own && !m_pending.contains(table))
            m_pending << table;
        PQfreemem(notification);
    }
    if (m_pending.isEmpty() || m_deliveryQueued)
        return;
    // The flag holds until deliver() runs, so a burst of notifications queues a single delivery.
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { deliver(); }, Qt::QueuedConnection);
}

void ChangeChannel::deliver() {
    m_deliveryQueued = false;
    // A listener may run commands that bring more notifications: those wait for the next round.
    const QStringList tables = std::exchange(m_pending, {});
    for (const QString& table : tables)
        m_heard(table);
}
