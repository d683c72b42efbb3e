#include "widgets/DesktopLook.h"

#include "widgets/ApplicationFont.h"
#include "widgets/ChineseFileListing.h"
#include "widgets/ChineseLanguage.h"
#include "widgets/Skin.h"

#include <QApplication>

void applyDesktopLook(QApplication& app) {
    ChineseLanguage::apply(app);
    ChineseFileListing::installForFileDialogs(app);
    ApplicationFont::apply(app);
    applySkin(app);
}
