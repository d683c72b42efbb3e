#include "widgets/ApplicationFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QtDebug>

namespace ApplicationFont {

const QStringList& preferredFamilies() {
    static const QStringList families = {
        QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("Microsoft YaHei"),     QStringLiteral("PingFang SC"),
    };
    return families;
}

QFont choose(const QStringList& installedFamilies, const QFont& desktopFont) {
    QFont font = desktopFont;
    for (const QString& wanted : preferredFamilies()) {
        for (const QString& installed : installedFamilies) {
            if (installed.compare(wanted, Qt::CaseInsensitive) == 0) {
                font.setFamilies({installed});
                font.setPointSize(PointSize);
                return font;
            }
        }
    }
    font.setPointSize(PointSize);
    return font;
}

void apply(QApplication& app) {
    const QFont font = choose(QFontDatabase::families(), QApplication::font());
    if (!preferredFamilies().contains(font.family(), Qt::CaseInsensitive))
        qWarning().noquote() << "No Chinese font installed (tried"
                             << preferredFamilies().join(QStringLiteral(", "))
                             << "); Chinese text may show as boxes. Debian: apt install fonts-wqy-microhei";
    app.setFont(font);
}

} // namespace ApplicationFont
