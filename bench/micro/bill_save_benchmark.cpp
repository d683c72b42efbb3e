// Not a test: enters 10,000 bills through the entry's save path, then opens the period's list of
// the account as the list window does, and prints the time per save and to the first screen.
#include "bills/BillQueries.h"
#include "bills/BillSave.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/DeliveredDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument, read with toInt, sets how many bills are saved; without one the run
    // saves 10,000.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolm_cvDB.mdb"));
    // The database is created in a temporary directory that is removed when `dir` goes out of
    // scope, so each run starts from freshly delivered books.
    DeliveredDatabase::create(path);
    auto db = Database::open(path);
    const QDate start(2024, 5, 1);
    // The list dataset is opened on the period query before the loop and handed to every save, so
    // each save works against an open list.
    Dataset list(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
    const BillQuery period = BillQueries::fromPeriodStart(BillKind::Receipt, QStringLiteral("101"), start);
    list.setStatement(period.sql, period.params);
    list.open();
    BillForm form;
    form.accountNumber = QStringLiteral("101");
    form.accountName = QStringLiteral("现金");
    form.description = QStringLiteral("收货款");
    form.payee = QStringLiteral("华信科技有限公司");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        // Dates cycle over 31 days from the period start, so every bill falls in May 2024; i = 40
        // gives 40 % 31 = 9, that is 10 May.
        form.date = start.addDays(i % 31);
        // The whole part is 100 + i and the cents are i % 100 padded to two digits: i = 7 gives
        // "107.07", i = 250 gives "350.50".
        form.amount = QStringLiteral("%1.%2").arg(100 + i).arg(i % 100, 2, 10, QLatin1Char('0'));
        // Any true result from save stops the run with exit code 1.
        if (BillSave::save(*db, list, BillKind::Receipt, EntryMode::Add, form, start))
            return 1;
    }
    // Nanoseconds are turned into milliseconds and divided by the number of saves.
    const double perSave = double(timer.nsecsElapsed()) / 1e6 / count;

    // This is a second dataset on the same statement, so the timing covers opening the period list
    // after all the saves.
    Dataset reopened(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
    reopened.setStatement(period.sql, period.params);
    timer.restart();
    // The time to open alone is reported as the first screen; fetchAll then times reading the
    // remaining rows.
    reopened.open();
    const double firstScreen = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    reopened.fetchAll();
    const double allRows = double(timer.nsecsElapsed()) / 1e6;
    std::printf("saves: %d, %.3f ms per save (number drawn and bill stored in one transaction)\n", count,
                perSave);
    std::printf("period list: first screen %.1f ms, all %lld rows %.1f ms\n", firstScreen,
                static_cast<long long>(reopened.rowCount()), allRows);
    return 0;
}
