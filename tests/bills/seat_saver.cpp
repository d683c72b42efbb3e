// Not a test by itself: one seat of several saving receipts at once on the same book.
//   seat_saver ADDRESS COUNT    saves COUNT receipts through the entry's save path, each in its own
//                               transaction, and exits 0; 1 with the reason when one is refused
#include "bills/BillSave.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QTextStream err(stderr);
    try {
        auto db = Database::open(StoreAddress::fromText(QString::fromLocal8Bit(argv[1])));
        Dataset receipts(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        receipts.open();
        BillForm form;
        form.accountNumber = QStringLiteral("101");
        form.accountName = QStringLiteral("现金");
        form.description = QStringLiteral("货款");
        form.date = QDate(2024, 5, 8);
        const int count = QString::fromLocal8Bit(argv[2]).toInt();
        for (int i = 1; i <= count; ++i) {
            form.amount = QString::number(i) + QStringLiteral(".25");
            if (const Verdict v = BillSave::save(*db, receipts, BillKind::Receipt, EntryMode::Add, form,
                                                 QDate(2024, 5, 1))) {
                err << v->message << Qt::endl;
                return 1;
            }
        }
    } catch (const DbError& e) {
        err << e.message() << ' ' << e.engineText() << Qt::endl;
        return 1;
    }
    return 0;
}
