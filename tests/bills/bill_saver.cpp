// Not a test by itself: saves bills through the entry's save path in a loop until killed, so a
// test can kill it at a random moment and check what the file holds afterwards.
#include "bills/BillSave.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    auto db = Database::open(QString::fromLocal8Bit(argv[1]));
    Dataset receipts(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
    Dataset payments(*db, DatasetCatalog::get(QStringLiteral("Tpaybill")));
    receipts.open();
    payments.open();
    BillForm form;
    form.accountNumber = QStringLiteral("101");
    form.accountName = QStringLiteral("现金");
    form.description = QStringLiteral("货款");
    form.date = QDate(2024, 5, 8);
    for (int i = 1;; ++i) {
        form.amount = QString::number(i) + QStringLiteral(".25");
        const bool receipt = i % 3 != 0;
        BillSave::save(*db, receipt ? receipts : payments, receipt ? BillKind::Receipt : BillKind::Payment,
                       EntryMode::Add, form, QDate(2024, 5, 1));
    }
}
