// tesvor: the desktop program.
#include "app/ProgramWindow.h"
#include "widgets/DialogPrompt.h"
#include "widgets/GuardedApplication.h"
#include "widgets/Platform.h"

#include <QTimer>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    DialogPrompt prompt;
    prepareApplication(app, prompt);
    DesktopPlatform platform;
    app.setLogFolder(platform.programFolder());
    ProgramWindow program(prompt, platform);
    program.main().showMaximized();
    // Sign-in follows the first activation; a desktop without a window manager may never
    // activate the window, so ask once the loop runs as well.
    QTimer::singleShot(0, &program.main(), &TJmain_frm::ensureSignedIn);
    return app.exec();
}
