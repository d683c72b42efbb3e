#include "io/LayoutMemory.h"

#include <QSettings>

namespace {
// Beside the sign-in's remembered name, under the program's own key.
constexpr auto Organization = "Tolm_cv";
constexpr auto Application = "Tesvor";
// Larger than any screen; smaller than any window or column a person could work with.
constexpr int Largest = 20000;
constexpr int SmallestWindow = 100;
constexpr int SmallestColumn = 8;

QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Organization),
                     QString::fromLatin1(Application));
}

bool usable(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

QString windowKey(const QString& window) {
    return QStringLiteral("windows/%1/size").arg(window);
}

QString gridGroup(const QString& window, const QString& grid) {
    return QStringLiteral("grids/%1/%2").arg(window, grid);
}

bool withinRange(int value, int smallest) {
    return value >= smallest && value <= Largest;
}
} // namespace

std::optional<QSize> LayoutMemory::windowSize(const QString& window) {
    if (!usable(window))
        return std::nullopt;
    const QSize size = userSettings().value(windowKey(window)).toSize();
    if (!withinRange(size.width(), SmallestWindow) || !withinRange(size.height(), SmallestWindow))
        return std::nullopt;
    return size;
}

void LayoutMemory::rememberWindowSize(const QString& window, const QSize& size) {
    if (!usable(window) || !withinRange(size.width(), SmallestWindow) ||
        !withinRange(size.height(), SmallestWindow))
        return;
    userSettings().setValue(windowKey(window), size);
}

QHash<QString, int> LayoutMemory::columnWidths(const QString& window, const QString& grid) {
    QHash<QString, int> widths;
    if (!usable(window) || !usable(grid))
        return widths;
    QSettings settings = userSettings();
    settings.beginGroup(gridGroup(window, grid));
    for (const QString& field : settings.childKeys()) {
        bool number = false;
        const int width = settings.value(field).toString().toInt(&number);
        if (number && withinRange(width, SmallestColumn))
            widths.insert(field.toLower(), width);
    }
    return widths;
}

void LayoutMemory::rememberColumnWidths(const QString& window, const QString& grid,
                                        const QHash<QString, int>& widths) {
    if (!usable(window) || !usable(grid))
        return;
    QSettings settings = userSettings();
    settings.beginGroup(gridGroup(window, grid));
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (usable(it.key()) && withinRange(it.value(), SmallestColumn))
            settings.setValue(it.key().toLower(), it.value());
    }
}
