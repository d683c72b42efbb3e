#include "app/Navigation.h"

#include "app/PickLookups.h"
#include "audit/ui/Jaudit.h"
#include "bills/ui/Jbillbin.h"
#include "bills/ui/Jpaybill.h"
#include "bills/ui/Jrecbill.h"
#include "cheques/ChequePaymentLink.h"
#include "cheques/ui/Jcheque.h"
#include "core/DatabaseMaintenance.h"
#include "core/NavigationItems.h"
#include "core/ui/Jmain.h"
#include "core/ui/Jregistry.h"
#include "core/ui/Jrestore.h"
#include "core/ui/Juser.h"
#include "data/Jdm.h"
#include "ledgers/ui/Jaccbal.h"
#include "ledgers/ui/Jdaybal.h"
#include "ledgers/ui/Jpaydet.h"
#include "ledgers/ui/Jrecdet.h"
#include "ledgers/ui/Jtempaccdet.h"
#include "masterdata/ui/Jaccount.h"
#include "masterdata/ui/Jbankbill.h"
#include "masterdata/ui/Jclient.h"
#include "masterdata/ui/Jdesc.h"
#include "masterdata/ui/Jvender.h"
#include "period/ui/Jcansetacc.h"
#include "period/ui/Jsetacc.h"
#include "period/ui/Jsysini.h"
#include "reconcile/ui/Jbankrec.h"
#include "vouchers/ui/Jsubject.h"
#include "vouchers/ui/Jvoucher.h"
#include "widgets/AppContext.h"
#include "widgets/Platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {
// Opens the child window of class Window, made with the context.
template <typename Window> std::function<void()> opens(TJmain_frm& main, AppContext& context) {
    return [&main, &context] {
        main.openChild(Window::staticMetaObject, [&context] { return new Window(context); });
    };
}

// Opens a bill list, which also needs the lookups of master data.
template <typename Window>
std::function<void()> opensBillList(TJmain_frm& main, AppContext& context,
                                    const std::shared_ptr<BillLookups>& lookups) {
    return [&main, &context, lookups] {
        main.openChild(Window::staticMetaObject,
                       [&context, lookups] { return new Window(context, *lookups); });
    };
}

// The child windows' datasets hold statements on the connection; they must be gone, not only
// closed, before the connection can close.
void destroyChildWindows(TJmain_frm& main) {
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DatabaseMaintenance maintenance(TJmain_frm& main, AppContext& context) {
    return DatabaseMaintenance(context.jdm, context.prompt, context.platform, main.store());
}

// Shows a modal dialog of class Dialog over the main window.
template <typename Dialog> std::function<void()> shows(TJmain_frm& main, AppContext& context) {
    return [&main, &context] {
        Dialog dialog(context, &main);
        dialog.exec();
    };
}
} // namespace

void connectNavigation(TJmain_frm& main, AppContext& context) {
    // Payments by cheque go through the register for as long as the main window lives.
    auto link = std::make_shared<ChequePaymentLink>([&context] { return context.jdm.context().loginUser; },
                                                    [&context] { return context.platform.today(); });
    SettlementLink::install(link.get());
    QObject::connect(&main, &QObject::destroyed, [link] {
        if (SettlementLink::installed() == link.get())
            SettlementLink::install(nullptr);
    });
    // The bill lists look master data up through the pick dialogs, for as long as the items live.
    const auto lookups = std::make_shared<PickLookups>(context);
    const QHash<QString, std::function<void()>> actions = {
        {QStringLiteral("recbillitem"), opensBillList<TJrecbill_frm>(main, context, lookups)},
        {QStringLiteral("paybillitem"), opensBillList<TJpaybill_frm>(main, context, lookups)},
        {QStringLiteral("recdetitem"), opens<TJrecdet_frm>(main, context)},
        {QStringLiteral("paydetitem"), opens<TJpaydet_frm>(main, context)},
        {QStringLiteral("accdetitem"), opens<TJtempaccdet_frm>(main, context)},
        {QStringLiteral("accbalitem"), opens<TJaccbal_frm>(main, context)},
        {QStringLiteral("daybalitem"), opens<TJdaybal_frm>(main, context)},
        {QStringLiteral("bankrecitem"), opens<TJbankrec_frm>(main, context)},
        {QStringLiteral("chequeitem"), opens<TJcheque_frm>(main, context)},
        {QStringLiteral("voucheritem"), opens<TJvoucher_frm>(main, context)},
        {QStringLiteral("accountitem"), opens<TJaccount_frm>(main, context)},
        {QStringLiteral("banbillitem"), opens<TJbankbill_frm>(main, context)},
        {QStringLiteral("venderitem"), opens<TJvender_frm>(main, context)},
        {QStringLiteral("clientitem"), opens<TJclient_frm>(main, context)},
        {QStringLiteral("descitem"), opens<TJdesc_frm>(main, context)},
        {QStringLiteral("subjectitem"), opens<TJsubject_frm>(main, context)},
        {QStringLiteral("sysiniitem"), opens<TJsysini_frm>(main, context)},
        {QStringLiteral("setaccitem"), shows<TJsetacc_frm>(main, context)},
        {QStringLiteral("cansetaccitem"), shows<TJcansetacc_frm>(main, context)},
        {QStringLiteral("billbinitem"), opens<TJbillbin_frm>(main, context)},
        {QStringLiteral("usemanitem"), opens<TJuser_frm>(main, context)},
        {QStringLiteral("audititem"), opens<TJaudit_frm>(main, context)},
        {QStringLiteral("backitem"), [&main, &context] { maintenance(main, context).backup(); }},
        {QStringLiteral("restoreitem"),
         [&main, &context] {
             // The dialog is gone before the restore, so the messages that follow belong to the
             // main window.
             const QString chosen = [&] {
                 TJrestore_frm dialog(context.jdm, context.prompt, main.store().path(), &main);
                 return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
             }();
             if (!chosen.isEmpty())
                 maintenance(main, context).restore(chosen, [&main] { destroyChildWindows(main); });
         }},
        {QStringLiteral("compitem"),
         [&main, &context] { maintenance(main, context).compact([&main] { destroyChildWindows(main); }); }},
        // A saved profile shows in the status bar at once, not only after the next sign-in.
        {QStringLiteral("regitem"),
         [&main, &context] {
             if (const std::optional<QString> name = editProfile(context, &main))
                 main.showCorpName(*name);
         }},
    };
    // Every item of the navigation table opens something; a name the table lacks throws when set.
    for (const NavigationGroup& g : NavigationItems::groups())
        for (const NavigationItem& i : g.items)
            if (!actions.contains(i.name))
                throw std::logic_error(QStringLiteral("导航项 %1 没有动作").arg(i.name).toStdString());
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        main.setItemAction(it.key(), it.value());
}
