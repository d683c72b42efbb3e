// The main window's navigation items in one table: name, caption, icon and the right that shows
// each. The main window builds its bar from it, sign-in shows and hides by it, and the program
// attaches each item's action by its name.
#pragma once

#include "widgets/Icons.h"

#include <QList>
#include <QString>

struct NavigationItem {
    QString name;    // the item's component ("recbillitem")
    QString caption; // "收款单据"
    IconKind icon;
    QString right; // the right column in Tuser that shows it ("Frecbill"); empty: no right governs it
};

struct NavigationGroup {
    QString caption;
    QList<NavigationItem> items;
};

namespace NavigationItems {
// The groups in order, the first one open at start.
const QList<NavigationGroup>& groups();
bool contains(const QString& name);
} // namespace NavigationItems
