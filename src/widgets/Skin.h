// The program's one look: the dark skin "Office2007Black", applied once at start.
#pragma once

#include <QColor>

class QApplication;

// Sets the Fusion style, the dark palette and the style sheet on the whole application.
void applySkin(QApplication& app);

// The grey behind the child windows: lighter than their dark backgrounds, so each window stands
// out, and dark enough not to glare.
QColor workspaceColour();
// The active child window's title bar, behind its white title.
QColor activeTitleColour();
