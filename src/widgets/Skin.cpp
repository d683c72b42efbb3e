#include "Skin.h"
#include <QApplication>
void applySkin(QApplication&) {}
