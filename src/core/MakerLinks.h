// Where the toolbar's home page, mail and instant-messenger buttons lead.
#pragma once

#include <QUrl>

namespace MakerLinks {
inline const QUrl HomePage(QStringLiteral("https://tesvor.example/"));
inline const QUrl Mail(QStringLiteral("mailto:support@tesvor.example?subject=Tesvor"));
inline const QUrl Chat(QStringLiteral("https://tesvor.example/chat"));
} // namespace MakerLinks
