#include "Operations.h"

const QList<NamedOperation>& benchOperations() {
    static const QList<NamedOperation> list = {
        {QStringLiteral("closing"), closingAndReversal},
        {QStringLiteral("journal"), journalOfAYear},
        {QStringLiteral("fund-report"), fundReportOfAMonth},
        {QStringLiteral("daily-report"), dailyReportOfADay},
        {QStringLiteral("details"), detailsOfTheBook},
        {QStringLiteral("receipt-list"), receiptListOfAPeriod},
        {QStringLiteral("save-bill"), savingABill},
        {QStringLiteral("export"), exportOfRows},
        {QStringLiteral("journal-pdf"), journalReportAsPdf},
        {QStringLiteral("reconcile"), reconcilingAStatement},
        {QStringLiteral("cheques"), chequeRegisterOfAnAccount},
        {QStringLiteral("start"), programStart},
        {QStringLiteral("check"), checkOfTheBook},
        {QStringLiteral("backup"), backupOfTheBook},
        {QStringLiteral("compact"), compactionOfTheBook},
    };
    return list;
}

Figure againstFloor(QString operation, double ms, double floorMs, double maxRatio) {
    return {std::move(operation), ms, floorMs, QStringLiteral("≤ %1×").arg(maxRatio),
            ms <= maxRatio * floorMs};
}

Figure againstTime(QString operation, double ms, double maxMs, double floorMs) {
    if (maxMs < 0)
        return {std::move(operation), ms, floorMs, QStringLiteral("—"), true};
    return {std::move(operation), ms, floorMs, QStringLiteral("≤ %1 ms").arg(maxMs), ms <= maxMs};
}
