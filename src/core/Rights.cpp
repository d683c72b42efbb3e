#include "core/Rights.h"

#include "core/NavigationItems.h"

#include <algorithm>
#include <stdexcept>

const QList<RightItems>& Rights::table() {
    static const QList<RightItems> t = [] {
        // The order of the user dialog's check boxes; the items come from the navigation table.
        const QStringList columns = {"Frecbill", "Fpaybill", "Frecdet",  "Fpaydet", "Faccdet", "Faccbal",
                                     "Fbankrec", "Faccount", "Fbanbill", "Fvender", "Fclient", "Fuseman",
                                     "Fsetacc",  "Fdesc",    "Fcheque",  "Fvoucher"};
        QList<RightItems> rights;
        for (const QString& column : columns)
            rights << RightItems{column, {}};
        // A right that shows nothing, or an item shown by no right there is, is a misspelling.
        for (const NavigationGroup& g : NavigationItems::groups())
            for (const NavigationItem& i : g.items) {
                if (i.right.isEmpty())
                    continue;
                const auto r = std::find_if(rights.begin(), rights.end(),
                                            [&i](const RightItems& r) { return r.column == i.right; });
                if (r == rights.end())
                    throw std::logic_error(
                        QStringLiteral("导航项 %1 的权限 %2 不存在").arg(i.name, i.right).toStdString());
                r->items << i.name;
            }
        const QStringList decidedElsewhere = QStringList(FileOnlyItems) << OpeningItem;
        for (const QString& item : decidedElsewhere)
            if (!NavigationItems::contains(item))
                throw std::logic_error(QStringLiteral("导航中没有 %1").arg(item).toStdString());
        for (const RightItems& r : rights)
            if (r.items.isEmpty())
                throw std::logic_error(QStringLiteral("权限 %1 没有导航项").arg(r.column).toStdString());
        return rights;
    }();
    return t;
}

QHash<QString, bool> Rights::navigationVisibility(const UserRights& rights, bool booksStarted,
                                                  bool onServer) {
    QHash<QString, bool> visible;
    if (booksStarted)
        visible.insert(OpeningItem, false);
    for (const RightItems& r : table())
        for (const QString& item : r.items)
            visible.insert(item, rights.value(r.column, false));
    if (onServer)
        for (const QString& item : FileOnlyItems)
            visible.insert(item, false);
    return visible;
}
