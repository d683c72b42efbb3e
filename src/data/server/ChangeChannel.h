// What the other seats on the same server database announce: the session listens on one channel,
// a socket notifier reads what arrives while the program waits, and whatever the session's own
// commands brought along is taken after each of them. Each table another connection announced
// reaches `heard` from the event loop, never in the middle of the program's own work.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>

#include <functional>
#include <memory>

class ServerSession;

class ChangeChannel final : public QObject {
public:
    // The channel every seat announces its changes on, the payload being the table's name.
    static const char* const Name;

    // Starts listening; throws DbError when the server refuses.
    ChangeChannel(std::shared_ptr<ServerSession> session, std::function<void(const QString& table)> heard);
    ~ChangeChannel() override;
    ChangeChannel(const ChangeChannel&) = delete;
    ChangeChannel& operator=(const ChangeChannel&) = delete;

private:
    void readSocket();
    // Takes the notifications libpq holds; those of this very connection are its own writes, which
    // the program has told its views of already.
    void takeNotifications();
    void deliver();

    std::shared_ptr<ServerSession> m_session;
    std::function<void(const QString&)> m_heard;
    QSocketNotifier m_socket;
    QStringList m_pending; // tables heard and not delivered yet, each once
    bool m_deliveryQueued = false;
};
