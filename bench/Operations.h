// The operations the benchmark times on a generated book, each beside its floor: the same rows
// read or written by plain statements in one transaction, the least any program must spend.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QTextStream;

struct Figure {
    QString operation;
    double ms = 0;
    double floorMs = -1; // none: the operation has no plain-statement equivalent
    QString target;      // "≤ 3×", "≤ 200 ms"
    bool met = true;
};

struct BenchSetting {
    QString book; // the copy of the generated book, named as the program's database
    int runs = 3; // each timing is the best of this many runs
};

using Operation = std::function<QList<Figure>(const BenchSetting&)>;

struct NamedOperation {
    QString name; // as given to --only
    Operation run;
};

const QList<NamedOperation>& benchOperations();

// Each figure's target from its ratio to the floor or from its time.
Figure againstFloor(QString operation, double ms, double floorMs, double maxRatio);
Figure againstTime(QString operation, double ms, double maxMs, double floorMs = -1);

// The books' operations: closing and reversal, journal, fund report, daily report, saving a bill.
QList<Figure> closingAndReversal(const BenchSetting& setting);
QList<Figure> journalOfAYear(const BenchSetting& setting);
QList<Figure> fundReportOfAMonth(const BenchSetting& setting);
QList<Figure> dailyReportOfADay(const BenchSetting& setting);
QList<Figure> savingABill(const BenchSetting& setting);
// The lists: details of the whole book, the receipt list, export, the journal's PDF.
QList<Figure> detailsOfTheBook(const BenchSetting& setting);
QList<Figure> receiptListOfAPeriod(const BenchSetting& setting);
QList<Figure> exportOfRows(const BenchSetting& setting);
QList<Figure> journalReportAsPdf(const BenchSetting& setting);
// Bank reconciliation: a 50,000-line statement imported and matched against the book's bills.
QList<Figure> reconcilingAStatement(const BenchSetting& setting);
// Starting the program until the main window is ready after sign-in; run as its own process.
QList<Figure> programStart(const BenchSetting& setting);
// What the started program does in that process: signs in and says "ready".
int startedProgram(int argc, char** argv, const QString& folder);
// Keeping the book: its check, a backup beside a plain copy of the file, compaction.
QList<Figure> checkOfTheBook(const BenchSetting& setting);
QList<Figure> backupOfTheBook(const BenchSetting& setting);
QList<Figure> compactionOfTheBook(const BenchSetting& setting);
// The cheque register: 200 books bought for a bank account, and its register listed.
QList<Figure> chequeRegisterOfAnAccount(const BenchSetting& setting);
