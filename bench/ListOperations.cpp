// The lists on the generated book, each through a dataset and the program's grid as a window
// shows them, beside the same rows read by a plain statement.
#include "BenchClock.h"
#include "Operations.h"

#include "app/ReportAdminCommands.h"
#include "app/ReportComponents.h"
#include "bills/BillQueries.h"
#include "books/BillKind.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "data/Statement.h"
#include "export/SheetExport.h"
#include "export/SheetFormat.h"
#include "export/ui/GridSheetSource.h"
#include "ledgers/BillDetails.h"
#include "period/BooksState.h"
#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/TemplateFile.h"
#include "widgets/DataGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>

namespace {
// Rows a window of the default size shows at once.
constexpr int ScreenRows = 40;

// Reads every row of the statement, column by column, as any program must; the rows read.
qint64 readPlainly(Database& db, const QString& sql, const QVariantList& params, qint64 limit = -1) {
    Statement st = db.prepare(limit < 0 ? sql : sql + QStringLiteral(" LIMIT %1").arg(limit));
    st.bindAll(params);
    qint64 rows = 0;
    while (st.step()) {
        for (int c = 0; c < st.columnCount(); ++c)
            st.value(c);
        ++rows;
    }
    return rows;
}

struct ShownList {
    std::unique_ptr<Dataset> rows;
    std::unique_ptr<DataGrid> grid;
    double shownMs = 0; // until the first screen was painted
};

// A dataset over the statement in the program's grid, painted once as a window would be.
ShownList showList(TJdm& jdm, const QString& dataset, const BillQuery& query, const QStringList& columns,
                   const QString& sumField) {
    QElapsedTimer timer;
    timer.start();
    ShownList list;
    list.rows = jdm.makeDataset(dataset);
    list.rows->setStatement(query.sql, query.params);
    list.rows->open();
    list.grid = std::make_unique<DataGrid>();
    list.grid->setModel(list.rows.get());
    list.grid->setColumns(columns);
    list.grid->setFooterSum(sumField);
    list.grid->resize(1200, 900);
    list.grid->show();
    list.grid->repaint();
    list.shownMs = timer.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    return list;
}

BillQuery wholeBook(Database& db) {
    const AccountingPeriod current = BooksState::read(db).current;
    return BillDetails::statement(BillKind::Receipt, {QDate(2000, 1, 1), current.lastDay(), {}, {}});
}

const QStringList DetailColumns = {"Faccnumb", "Faccname", "Fdate", "Fnumb",
                                   "Fvouc",    "Fdesc",    "Fdebi", "Fname"};
} // namespace

QList<Figure> detailsOfTheBook(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const BillQuery query = wholeBook(db);
    qint64 rows = 0;
    double firstScreen = std::numeric_limits<double>::max();
    double summed = firstScreen;
    double longestPause = 0;
    double toEnd = firstScreen;
    for (int run = 0; run < setting.runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ShownList list =
            showList(jdm, QStringLiteral("Trecbill"), query, DetailColumns, QStringLiteral("Fdebi"));
        // The first screen is on show once painted; its footer's sum follows from the event loop,
        // which must keep answering meanwhile: each turn of it is timed.
        firstScreen = std::min(firstScreen, list.shownMs);
        const int debit = list.rows->fieldIndex(QStringLiteral("Fdebi"));
        double pause = 0;
        while (!list.rows->knownSums({debit}) && list.rows->canFetchMore({})) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            pause = std::max(pause, turn.nsecsElapsed() / 1e6);
        }
        summed = std::min(summed, timer.nsecsElapsed() / 1e6);
        longestPause = run == 0 ? pause : std::min(longestPause, pause);
        // Scrolling to the end starts from the first screen, the footer's sum left aside.
        QElapsedTimer scrolling;
        scrolling.start();
        QAbstractItemView* view = list.grid->view();
        do {
            view->scrollToBottom();
            QApplication::processEvents();
        } while (list.rows->canFetchMore({}));
        list.grid->repaint();
        toEnd = std::min(toEnd, list.shownMs + scrolling.nsecsElapsed() / 1e6);
        rows = list.rows->rowCount();
    }
    const double floorFirst =
        bestOf(setting.runs, [&] { readPlainly(db, query.sql, query.params, ScreenRows); });
    const double floorSum = bestOf(setting.runs, [&] {
        readPlainly(db, QStringLiteral("SELECT SUM(Fdebi) FROM (%1)").arg(query.sql), query.params);
    });
    const double floorEnd = bestOf(setting.runs, [&] { readPlainly(db, query.sql, query.params); });
    return {
        againstTime(QStringLiteral("收款明细全部 %1 行：第一屏").arg(rows), firstScreen, 200, floorFirst),
        againstFloor(QStringLiteral("收款明细全部 %1 行：合计").arg(rows), summed, floorFirst + floorSum, 2),
        againstTime(QStringLiteral("收款明细全部 %1 行：合计时窗口最长停顿").arg(rows), longestPause, 100),
        againstFloor(QStringLiteral("收款明细全部 %1 行：滚到最后").arg(rows), toEnd, floorEnd, 3)};
}

QList<Figure> receiptListOfAPeriod(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const AccountingPeriod current = BooksState::read(db).current;
    Statement busiest = db.prepare(QStringLiteral("SELECT Faccnumb FROM Trecpaybill WHERE Ftype = '收款' "
                                                  "GROUP BY Faccnumb ORDER BY count(*) DESC LIMIT 1"));
    busiest.step();
    const BillQuery query =
        BillQueries::fromPeriodStart(BillKind::Receipt, busiest.text(0), current.firstDay());
    qint64 rows = 0;
    const double real = bestOf(setting.runs, [&] {
        ShownList list =
            showList(jdm, QStringLiteral("Trecbill"), query,
                     {"Fdate", "Fnumb", "Fvouc", "Fdesc", "Fdebi", "Fname"}, QStringLiteral("Fdebi"));
        rows = list.rows->rowCount();
    });
    const double floor = bestOf(setting.runs, [&] { readPlainly(db, query.sql, query.params); });
    return {againstTime(QStringLiteral("收款单列表：当期一个账户 (%1 行)").arg(rows), real, -1, floor)};
}

QList<Figure> exportOfRows(const BenchSetting& setting) {
    // Every receipt of the book up to a million: the whole details list of a large book.
    constexpr int Rows = 1000000;
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    BillQuery query = wholeBook(db);
    query.sql += QStringLiteral(" LIMIT %1").arg(Rows);
    ShownList list = showList(jdm, QStringLiteral("Trecbill"), query, DetailColumns, QStringLiteral("Fdebi"));
    const double floor = bestOf(setting.runs, [&] { readPlainly(db, query.sql, query.params); });
    QTemporaryDir folder;
    QList<Figure> figures;
    for (const SheetFormat format : {SheetFormat::Xls, SheetFormat::Xlsx, SheetFormat::Csv}) {
        const QString path = folder.filePath(QStringLiteral("details") + sheetExtension(format));
        const double real = bestOf(setting.runs, [&] {
            GridSheetSource source(*list.grid);
            exportSheet(source, path, format);
        });
        // Two seconds for each hundred thousand rows.
        const int exported = list.rows->rowCount();
        figures << againstTime(QStringLiteral("导出 %1 行到 %2").arg(exported).arg(sheetExtension(format)),
                               real, std::max(2000.0, exported / 50.0), floor);
    }
    return figures;
}

QList<Figure> journalReportAsPdf(const BenchSetting& setting) {
    constexpr int Rows = 10000;
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    // The work table holds ten thousand ledger rows, as a long journal would.
    db.execute(QStringLiteral("DELETE FROM Ttemaccdet"));
    db
        .prepare(QStringLiteral(
            "INSERT INTO Ttemaccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fvouc, Fdesc, Fdebi, "
            "Fcred, "
            "Fdebicred, Fbala, Fname) SELECT Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fvouc, Fdesc, "
            "Fdebi, Fcred, Fdebicred, Fbala, Fname FROM Taccdet ORDER BY Fid LIMIT ?"))
        .bind(1, Rows)
        .run();
    const QString templatePath = QStringLiteral(TESVOR_SOURCE_DIR "/report/accdet.apt");
    QTemporaryDir folder;
    int pages = 0;
    const double real = bestOf(setting.runs, [&] {
        std::unique_ptr<Dataset> rows = jdm.makeDataset(QStringLiteral("Ttempaccdet"));
        rows->open();
        std::unique_ptr<Dataset> corp = jdm.makeDataset(QStringLiteral("Tcorp"));
        corp->open();
        const ReportTemplate report = TemplateFile::read(templatePath);
        const DataSources sources{{QStringLiteral("日记账"), rows.get()},
                                  {ReportComponents::Corp, corp.get()}};
        const PreparedReport prepared = prepareReport(
            {&report, &sources, &adminReportFunctions(), QDate(2026, 12, 31), templatePath, nullptr});
        writePdf(prepared, folder.filePath(QStringLiteral("journal.pdf")));
        pages = prepared.pageCount();
    });
    return {
        againstTime(QStringLiteral("日记账报表 %1 行 (%2 页)：准备并写 PDF").arg(Rows).arg(pages), real, -1)};
}
