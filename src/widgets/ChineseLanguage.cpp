#include "widgets/ChineseLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>

namespace ChineseLanguage {

bool apply(QCoreApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qWarning().noquote() << "Qt's Chinese translations are not in" << folder
                             << "; standard buttons and file dialogs stay English."
                             << "Debian: apt install qt6-translations-l10n";
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace ChineseLanguage
