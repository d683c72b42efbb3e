#include "app/Navigation.h"

#include "core/Jmain.h"
#include "masterdata/Jaccount.h"

void connectNavigation(TJmain_frm& main, TJdm& jdm, Prompt& prompt) {
    main.setItemAction(QStringLiteral("accountitem"), [&main, &jdm, &prompt] {
        main.openChild(TJaccount_frm::staticMetaObject,
                       [&jdm, &prompt] { return new TJaccount_frm(jdm, prompt); });
    });
}
