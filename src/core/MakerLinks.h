// Where the toolbar's home page, mail and instant-messenger buttons lead, and what the program
// says when the desktop has nothing to open a link with: the address, to use by hand.
#pragma once

#include <QString>
#include <QUrl>

struct MakerLink {
    QUrl url;
    QString unavailable;
};

namespace MakerLinks {
inline const MakerLink HomePage{
    QUrl(QStringLiteral("https://tesvor.example/")),
    QStringLiteral("系统提示：没有找到浏览器，请手动访问 https://tesvor.example/ ！")};
inline const MakerLink Mail{
    QUrl(QStringLiteral("mailto:support@tesvor.example?subject=Tesvor")),
    QStringLiteral("系统提示：没有找到邮件程序，请发送邮件到 support@tesvor.example ！")};
inline const MakerLink Chat{
    QUrl(QStringLiteral("https://tesvor.example/chat")),
    QStringLiteral("系统提示：没有找到浏览器，请手动打开QQ咨询 https://tesvor.example/chat ！")};
} // namespace MakerLinks
