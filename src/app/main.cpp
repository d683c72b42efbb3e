// tesvor: the desktop program.
#include "app/Navigation.h"
#include "app/ReportComponents.h"
#include "core/Jmain.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/DesktopLook.h"
#include "widgets/DialogPrompt.h"
#include "widgets/GuardedApplication.h"
#include "widgets/Icons.h"
#include "widgets/Platform.h"

#include <QTimer>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesvor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tesvor"));
    QApplication::setWindowIcon(makeIcon(IconKind::Bank));
    applyDesktopLook(app);
    DialogPrompt prompt;
    app.setPrompt(&prompt);
    DesktopPlatform platform;

    TJdm jdm;
    ReportComponents reports(prompt, platform);
    AppContext context{jdm, prompt, platform, reports.rep(), reports.billRep()};
    TJmain_frm main(jdm, prompt, platform);
    QObject::connect(&main, &TJmain_frm::signedIn, &main, [&] { reports.signedIn(jdm); });
    connectNavigation(main, context);
    main.showMaximized();
    // Sign-in follows the first activation; a desktop without a window manager may never
    // activate the window, so ask once the loop runs as well.
    QTimer::singleShot(0, &main, &TJmain_frm::ensureSignedIn);
    return app.exec();
}
