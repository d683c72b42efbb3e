#include "app/Navigation.h"

#include "core/DatabaseMaintenance.h"
#include "core/Jmain.h"
#include "masterdata/Jaccount.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

namespace {
// The child windows' datasets hold statements on the connection; they must be gone, not only
// closed, before the connection can close.
void destroyChildWindows(TJmain_frm& main) {
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

void connectNavigation(TJmain_frm& main, TJdm& jdm, Prompt& prompt, Platform& platform) {
    main.setItemAction(QStringLiteral("accountitem"), [&main, &jdm, &prompt] {
        main.openChild(TJaccount_frm::staticMetaObject,
                       [&jdm, &prompt] { return new TJaccount_frm(jdm, prompt); });
    });
    main.setItemAction(QStringLiteral("backitem"), [&main, &jdm, &prompt, &platform] {
        DatabaseMaintenance(jdm, prompt, platform, main.databasePath()).backup();
    });
    main.setItemAction(QStringLiteral("compitem"), [&main, &jdm, &prompt, &platform] {
        DatabaseMaintenance(jdm, prompt, platform, main.databasePath()).compact([&main] {
            destroyChildWindows(main);
        });
    });
}
