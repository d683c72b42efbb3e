#include "core/Rights.h"

const QList<RightItems>& Rights::table() {
    static const QList<RightItems> t = {
        {QStringLiteral("Frecbill"), {QStringLiteral("recbillitem")}},
        {QStringLiteral("Fpaybill"), {QStringLiteral("paybillitem")}},
        {QStringLiteral("Frecdet"), {QStringLiteral("recdetitem")}},
        {QStringLiteral("Fpaydet"), {QStringLiteral("paydetitem")}},
        {QStringLiteral("Faccdet"), {QStringLiteral("accdetitem")}},
        {QStringLiteral("Faccbal"), {QStringLiteral("accbalitem")}},
        {QStringLiteral("Faccount"), {QStringLiteral("accountitem")}},
        {QStringLiteral("Fbanbill"), {QStringLiteral("banbillitem")}},
        {QStringLiteral("Fvender"), {QStringLiteral("venderitem")}},
        {QStringLiteral("Fclient"), {QStringLiteral("clientitem")}},
        {QStringLiteral("Fuseman"), {QStringLiteral("usemanitem")}},
        {QStringLiteral("Fsetacc"), {QStringLiteral("setaccitem"), QStringLiteral("cansetaccitem")}},
        {QStringLiteral("Fdesc"), {QStringLiteral("descitem")}},
    };
    return t;
}

QHash<QString, bool> Rights::navigationVisibility(const UserRights& rights, bool booksStarted) {
    QHash<QString, bool> visible;
    if (booksStarted)
        visible.insert(OpeningItem, false);
    for (const RightItems& r : table())
        for (const QString& item : r.items)
            visible.insert(item, rights.value(r.column, false));
    return visible;
}
