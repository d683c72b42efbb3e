#include "data/StoreAddress.h"

#include "data/DbError.h"
#include "io/UserDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The server's own port when an address names none.
constexpr int DefaultPort = 5432;

bool namesServer(const QString& text) {
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

[[noreturn]] void refuse(const QString& why) {
    throw DbOpenError(QStringLiteral("数据库服务器地址不可用：%1").arg(why));
}
} // namespace

StoreAddress::StoreAddress(const QString& path)
    : m_text(path) {}

StoreAddress StoreAddress::fromText(const QString& text) {
    if (!namesServer(text))
        return StoreAddress(text);
    const QUrl url(text, QUrl::StrictMode);
    // The parser's words go on to quote the text, and with it any password in it.
    if (!url.isValid())
        refuse(QStringLiteral("写法不对（%1），应为 postgresql://用户@主机:端口/数据库")
                   .arg(url.errorString().section(u';', 0, 0)));
    const QUrlQuery query(url);
    StoreAddress address;
    address.m_kind = Kind::Server;
    address.m_text = text;
    // A socket folder is given as the host parameter, since a URL's host cannot hold a path.
    address.m_host = query.hasQueryItem(QStringLiteral("host"))
                         ? query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded)
                         : url.host(QUrl::FullyDecoded);
    if (address.m_host.isEmpty())
        address.m_host = QStringLiteral("localhost");
    if (address.m_host.contains(u','))
        refuse(QStringLiteral("只能写一台服务器"));
    address.m_port = url.port(DefaultPort);
    if (query.hasQueryItem(QStringLiteral("port"))) {
        bool number = false;
        address.m_port = query.queryItemValue(QStringLiteral("port")).toInt(&number);
        if (!number || address.m_port <= 0 || address.m_port > 65535)
            refuse(QStringLiteral("端口不对"));
    }
    address.m_database = url.path(QUrl::FullyDecoded).mid(1);
    if (query.hasQueryItem(QStringLiteral("dbname")))
        address.m_database = query.queryItemValue(QStringLiteral("dbname"), QUrl::FullyDecoded);
    if (address.m_database.isEmpty() || address.m_database.contains(u'/'))
        refuse(QStringLiteral("没有写数据库名，应为 postgresql://用户@主机:端口/数据库"));
    return address;
}

QString StoreAddress::localFolder() const {
    return m_kind == Kind::File ? QFileInfo(m_text).absolutePath() : userDataFolder();
}

QString StoreAddress::displayText() const {
    if (m_kind == Kind::File)
        return QStringLiteral("本地文件 ") + QDir::toNativeSeparators(m_text);
    // An IPv6 address is bracketed, as in a URL, so its colons are not read as the port's.
    const QString host = m_host.contains(u':') ? u'[' + m_host + u']' : m_host;
    return QStringLiteral("服务器 %1:%2/%3").arg(host, QString::number(m_port), m_database);
}

StoreAddress StoreAddress::withPassword(const QString& password) const {
    StoreAddress address = *this;
    address.m_password = password;
    return address;
}

bool StoreAddress::hasPassword() const {
    if (!m_password.isEmpty())
        return true;
    if (m_kind != Kind::Server)
        return false;
    const QUrl url(m_text);
    return !url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password"));
}
