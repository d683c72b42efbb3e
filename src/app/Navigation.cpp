#include "app/Navigation.h"

#include "core/Jmain.h"
#include "core/Jregistry.h"
#include "core/Juser.h"
#include "masterdata/Jaccount.h"
#include "masterdata/Jclient.h"
#include "masterdata/Jdesc.h"
#include "masterdata/Jvender.h"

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
    opens<TJvender_frm>(main, context, QStringLiteral("venderitem"));
    opens<TJclient_frm>(main, context, QStringLiteral("clientitem"));
    opens<TJdesc_frm>(main, context, QStringLiteral("descitem"));
    opens<TJuser_frm>(main, context, QStringLiteral("usemanitem"));
    // A saved profile shows in the status bar at once, not only after the next sign-in.
    main.setItemAction(QStringLiteral("regitem"), [&main, &context] {
        if (const std::optional<QString> name = editProfile(context, &main))
            main.showCorpName(*name);
    });
}
