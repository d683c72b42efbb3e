// Where the books are kept: an encrypted file on this computer, or a database on a server that
// several seats share. Any path is a file, so every place that opens a path opens a file as before.
#pragma once

#include <QString>

class StoreAddress {
public:
    enum class Kind { File, Server };

    // A file.
    StoreAddress(const QString& path); // NOLINT(google-explicit-constructor): a path is a file's address
    // The text a person or the configuration gives: a postgresql:// or postgres:// URL names a
    // server, anything else a file. Throws DbOpenError, saying what is missing, for a server URL
    // that names no single server and database.
    static StoreAddress fromText(const QString& text);

    Kind kind() const { return m_kind; }
    // The file's path; empty for a server.
    QString path() const { return m_kind == Kind::File ? m_text : QString(); }
    // The URL as given, its password too; empty for a file. Never shown.
    QString url() const { return m_kind == Kind::Server ? m_text : QString(); }
    // The server's host (a socket folder when it starts with a slash), port and database.
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString database() const { return m_database; }
    // The folder on this computer that goes with the books, for the program's log and the
    // automatic backups: the file's own folder, or the person's data folder for a server.
    QString localFolder() const;
    // What a person reads: "本地文件 …" or "服务器 host:port/database", never a password.
    QString displayText() const;

    // The server's password from outside the URL (a password file, or asked at sign-in): the same
    // address logging in with it. Never part of displayText().
    StoreAddress withPassword(const QString& password) const;
    QString password() const { return m_password; }
    // Whether the login carries a password, in the URL or given beside it.
    bool hasPassword() const;

private:
    StoreAddress() = default;
    Kind m_kind = Kind::File;
    QString m_text;
    QString m_host;
    int m_port = 0;
    QString m_database;
    QString m_password;
};
