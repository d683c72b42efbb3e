#include "app/Navigation.h"

#include "core/Jmain.h"
#include "masterdata/Jaccount.h"
#include "period/Jcansetacc.h"
#include "period/Jsetacc.h"

namespace {
// A navigation item that opens a child window of class Window, made with the context.
template <typename Window> void opens(TJmain_frm& main, AppContext& context, const QString& item) {
    main.setItemAction(item, [&main, &context] {
        main.openChild(Window::staticMetaObject, [&context] { return new Window(context); });
    });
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
}
