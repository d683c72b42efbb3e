#include "bills/BankFormTemplates.h"

#include "data/Dataset.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {
const QString Select = QStringLiteral(
    "SELECT Taccount.Fbank AS Fbank, Taccount.Facco AS Facco, Tbankbill.Fname AS Fname, "
    "Tbankbill.Fpath AS Fpath FROM Taccount LEFT JOIN Tbankbill ON Taccount.Fbank = Tbankbill.Fbank "
    "WHERE Taccount.Fbank IS NOT NULL AND Tbankbill.Fname IS NOT NULL AND ");
const QString Order = QStringLiteral(" ORDER BY Tbankbill.Fbank, Tbankbill.Fname DESC");
} // namespace

BillQuery BankFormTemplates::of(const QString& account) {
    return {Select + QStringLiteral("Taccount.Fnumb = ?") + Order, {account}};
}

BillQuery BankFormTemplates::none() {
    return {Select + QStringLiteral("Taccount.Fnumb IS NULL") + Order, {}};
}

QList<StripItem> BankFormTemplates::stripItems(Dataset& templates) {
    templates.fetchAll();
    QList<StripItem> items;
    for (int row = 0; row < templates.rowCount(); ++row)
        items << StripItem{templates.value(row, QStringLiteral("Fname")).toString(), row};
    // By pinyin, as the names are read; equal names keep the rows' order.
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    std::stable_sort(items.begin(), items.end(), [&collator](const StripItem& a, const StripItem& b) {
        return collator.compare(a.caption, b.caption) < 0;
    });
    return items;
}
