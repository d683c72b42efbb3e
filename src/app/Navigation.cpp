#include "app/Navigation.h"

#include "app/PickLookups.h"
#include "bills/ui/Jpaybill.h"
#include "bills/ui/Jrecbill.h"
#include "core/DatabaseMaintenance.h"
#include "core/Jmain.h"
#include "core/Jregistry.h"
#include "core/Juser.h"
#include "ledgers/ui/Jaccbal.h"
#include "ledgers/ui/Jpaydet.h"
#include "ledgers/ui/Jrecdet.h"
#include "ledgers/ui/Jtempaccdet.h"
#include "masterdata/Jaccount.h"
#include "masterdata/Jbankbill.h"
#include "masterdata/Jclient.h"
#include "masterdata/Jdesc.h"
#include "masterdata/Jvender.h"
#include "period/Jcansetacc.h"
#include "period/Jsetacc.h"
#include "period/Jsysini.h"
#include "widgets/AppContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

#include <memory>

namespace {
// A navigation item that opens a child window of class Window, made with the context.
template <typename Window> void opens(TJmain_frm& main, AppContext& context, const QString& item) {
    main.setItemAction(item, [&main, &context] {
        main.openChild(Window::staticMetaObject, [&context] { return new Window(context); });
    });
}

// A bill list, which also needs the lookups of master data.
template <typename Window>
void opensBillList(TJmain_frm& main, AppContext& context, const std::shared_ptr<BillLookups>& lookups,
                   const QString& item) {
    main.setItemAction(item, [&main, &context, lookups] {
        main.openChild(Window::staticMetaObject,
                       [&context, lookups] { return new Window(context, *lookups); });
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
    // The bill lists look master data up through the pick dialogs, for as long as the items live.
    const auto lookups = std::make_shared<PickLookups>(context);
    opensBillList<TJrecbill_frm>(main, context, lookups, QStringLiteral("recbillitem"));
    opensBillList<TJpaybill_frm>(main, context, lookups, QStringLiteral("paybillitem"));
    opens<TJrecdet_frm>(main, context, QStringLiteral("recdetitem"));
    opens<TJpaydet_frm>(main, context, QStringLiteral("paydetitem"));
    opens<TJaccbal_frm>(main, context, QStringLiteral("accbalitem"));
    opens<TJaccount_frm>(main, context, QStringLiteral("accountitem"));
    opens<TJbankbill_frm>(main, context, QStringLiteral("banbillitem"));
    opens<TJvender_frm>(main, context, QStringLiteral("venderitem"));
    opens<TJclient_frm>(main, context, QStringLiteral("clientitem"));
    opens<TJdesc_frm>(main, context, QStringLiteral("descitem"));
    opens<TJuser_frm>(main, context, QStringLiteral("usemanitem"));
    opens<TJtempaccdet_frm>(main, context, QStringLiteral("accdetitem"));
    opens<TJsysini_frm>(main, context, QStringLiteral("sysiniitem"));
    // A saved profile shows in the status bar at once, not only after the next sign-in.
    main.setItemAction(QStringLiteral("regitem"), [&main, &context] {
        if (const std::optional<QString> name = editProfile(context, &main))
            main.showCorpName(*name);
    });
    shows<TJsetacc_frm>(main, context, QStringLiteral("setaccitem"));
    shows<TJcansetacc_frm>(main, context, QStringLiteral("cansetaccitem"));
    main.setItemAction(QStringLiteral("backitem"),
                       [&main, &context] { maintenance(main, context).backup(); });
    main.setItemAction(QStringLiteral("compitem"), [&main, &context] {
        maintenance(main, context).compact([&main] { destroyChildWindows(main); });
    });
}
