// tesvor: the desktop program.
#include "app/ProgramPlaces.h"
#include "app/ProgramWindow.h"
#include "io/ProgramVersion.h"
#include "widgets/DialogPrompt.h"
#include "widgets/GuardedApplication.h"
#include "widgets/Platform.h"

#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before Qt starts, so it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tesvor %s\n", qPrintable(programVersion()));
        return 0;
    }
    GuardedApplication app(argc, argv);
    DialogPrompt prompt;
    prepareApplication(app, prompt);
    const ProgramPlaces places = findProgramPlaces(QCoreApplication::applicationDirPath(), userDataFolder());
    if (!places.error.isEmpty()) {
        prompt.message(places.error);
        return 1;
    }
    try {
        if (const QString made = createUserDatabase(places); !made.isEmpty())
            prompt.message(made);
    } catch (const std::exception& e) {
        prompt.message(QString::fromUtf8(e.what()));
        return 1;
    }
    DesktopPlatform platform(places.files, places.store);
    if (places.store.kind() == StoreAddress::Kind::Server)
        QDir().mkpath(places.store.localFolder()); // the person's data folder, for the log and backups
    app.setLogFolder(places.store.localFolder());
    ProgramWindow program(prompt, platform);
    program.main().showMaximized();
    // Sign-in follows the first activation; a desktop without a window manager may never
    // activate the window, so ask once the loop runs as well.
    QTimer::singleShot(0, &program.main(), &TJmain_frm::ensureSignedIn);
    const int code = app.exec();
    program.ending();
    return code;
}
