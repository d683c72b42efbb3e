// The application font: a CJK family named explicitly, at a readable size, so the look of every
// window does not depend on whatever the desktop's default font happens to be.
#pragma once

#include <QFont>
#include <QStringList>

class QApplication;

namespace ApplicationFont {
inline constexpr int PointSize = 10;

// The families tried in order; the first one installed wins.
const QStringList& preferredFamilies();
// The first preferred family among those installed (names compared without regard to case),
// else the desktop's own family; always at PointSize.
QFont choose(const QStringList& installedFamilies, const QFont& desktopFont);
// Sets the chosen font on the application, and says on the log when no CJK family is installed.
void apply(QApplication& app);
} // namespace ApplicationFont
