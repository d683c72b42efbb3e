#include "app/Navigation.h"

#include "core/Jmain.h"
#include "masterdata/Jaccount.h"

namespace {
// A navigation item that opens a child window of class Window, made with the context.
template <typename Window> void opens(TJmain_frm& main, AppContext& context, const QString& item) {
    main.setItemAction(item, [&main, &context] {
        main.openChild(Window::staticMetaObject, [&context] { return new Window(context); });
    });
}
} // namespace

void connectNavigation(TJmain_frm& main, AppContext& context) {
    opens<TJaccount_frm>(main, context, QStringLiteral("accountitem"));
}
