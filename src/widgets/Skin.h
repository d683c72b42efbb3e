// The program's one look: the dark skin "Office2007Black", applied once at start.
#pragma once

class QApplication;

// Sets the Fusion style, the dark palette and the style sheet on the whole application.
void applySkin(QApplication& app);
