#include "app/Navigation.h"

#include "core/DatabaseMaintenance.h"
#include "core/Jmain.h"
#include "masterdata/Jaccount.h"
#include "period/Jcansetacc.h"
#include "period/Jsetacc.h"
#include "widgets/AppContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

namespace {
// A navigation item that opens a child window of class Window, made with the context.
template <typename Window> void opens(TJmain_frm& main, AppContext& context, const QString& item) {
    main.setItemAction(item, [&main, &context] {
        main.openChild(Window::staticMetaObject, [&context] { return new Window(context); });
    });
}

// The child windows' datasets hold statements on the connection; they must be gone, not only
// closed, before the connection can close.
void destroyChildWindows(TJmain_frm& main) {
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DatabaseMaintenance maintenance(TJmain_frm& main, AppContext& context) {
    return DatabaseMaintenance(context.jdm, context.prompt, context.platform, main.databasePath());
}

// A navigation item that shows a modal dialog of class Dialog over the main window.
template <typename Dialog> void shows(TJmain_frm& main, AppContext& context, const QString& item) {
    main.setItemAction(item, [&main, &context] {
        Dialog dialog(context, &main);
        dialog.exec();
    });
}
} // namespace

void connectNavigation(TJmain_frm& main, AppContext& context) {
    opens<TJaccount_frm>(main, context, QStringLiteral("accountitem"));
    shows<TJsetacc_frm>(main, context, QStringLiteral("setaccitem"));
    shows<TJcansetacc_frm>(main, context, QStringLiteral("cansetaccitem"));
    main.setItemAction(QStringLiteral("backitem"),
                       [&main, &context] { maintenance(main, context).backup(); });
    main.setItemAction(QStringLiteral("compitem"), [&main, &context] {
        maintenance(main, context).compact([&main] { destroyChildWindows(main); });
    });
}
