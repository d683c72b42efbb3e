#include "Navigation.h"

#include "Jaccount.h"
#include "Jmain.h"

void connectNavigation(TJmain_frm& main, TJdm& jdm, Prompt& prompt) {
    main.setItemAction(QStringLiteral("accountitem"), [&main, &jdm, &prompt] {
        main.openChild(TJaccount_frm::staticMetaObject,
                       [&jdm, &prompt] { return new TJaccount_frm(jdm, prompt); });
    });
}
