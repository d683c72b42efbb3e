/*
 * Exports one catalog dataset, or the receipt or payment bills in an optional date range, to a
 * spreadsheet file. parseRequest turns the arguments into an ExportRequest and checks every
 * combination before any file is opened, so bad arguments exit 2 without touching the database.
 * exportCommand then opens the store for reading and builds the dataset, using a filtered
 * statement for bills. It hands the dataset through DatasetSheetSource to exportSheet, in the
 * format chosen by the file's extension. Export and database errors exit 1.
 */
#include "app/ExportAdminCommand.h"

#include "app/AdminStore.h"
#include "app/CommandArguments.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/DbError.h"
#include "export/DatasetSheetSource.h"
#include "export/SheetExport.h"

#include <QDate>

#include <optional>

namespace {

// This name is not a catalog name. It is added after the catalog names in the error for an unknown
// dataset.
const QString BillsName = QStringLiteral("bills");

struct ExportRequest {
    QString dataset;
    QString billType; // "收款" or "付款" for bills
    QDate from;       // null: no lower bound
    QDate to;         // null: no upper bound
    QString file;
    SheetFormat format = SheetFormat::Xls;
};

std::optional<QDate> parseDate(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // Only a ten-character text passes, which means exactly YYYY-MM-DD; 2024-02-30 has ten
    // characters but is refused as invalid.
    if (text.size() != 10 || !date.isValid())
        return std::nullopt;
    return date;
}

// An error text, empty when the arguments make a request.
QString parseRequest(const QStringList& args, ExportRequest& request) {
    CommandArguments split;
    if (const QString error = splitArguments(args, split); !error.isEmpty())
        return error;
    QStringList& positional = split.positional;
    for (const auto& [a, value] : split.options) {
        if (a == QLatin1String("--to")) {
            request.file = value;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to-date")) {
            const std::optional<QDate> date = parseDate(value);
            if (!date)
                return QStringLiteral("日期“%1”无效，应为 YYYY-MM-DD").arg(value);
            (a == QLatin1String("--from") ? request.from : request.to) = *date;
        } else {
            return QStringLiteral("不认识的参数“%1”").arg(a);
        }
    }
    if (positional.isEmpty())
        return QStringLiteral("缺少要导出的数据集");
    request.dataset = positional.takeFirst();
    if (request.dataset == BillsName) {
        if (positional.isEmpty())
            return QStringLiteral("bills 后应写单据类型：收款 或 付款");
        request.billType = positional.takeFirst();
        if (request.billType != QStringLiteral("收款") && request.billType != QStringLiteral("付款"))
            return QStringLiteral("单据类型“%1”无效，应为 收款 或 付款").arg(request.billType);
        // The order of the dates is checked only for bills, because every other dataset refuses
        // dates altogether below.
        if (request.from.isValid() && request.to.isValid() && request.from > request.to)
            return QStringLiteral("开始日期晚于结束日期");
    } else {
        if (!DatasetCatalog::names().contains(request.dataset))
            return QStringLiteral("不认识的数据集“%1”；可导出：%2、%3")
                .arg(request.dataset, DatasetCatalog::names().join(QStringLiteral("、")), BillsName);
        if (request.from.isValid() || request.to.isValid())
            return QStringLiteral("--from 和 --to-date 只用于 bills");
    }
    // Positional words are taken with takeFirst, so anything left here is extra; for `bills 收款 x`,
    // the error names x.
    if (!positional.isEmpty())
        return QStringLiteral("多余的参数“%1”").arg(positional.first());
    if (request.file.isEmpty())
        return QStringLiteral("缺少 --to 输出文件");
    const std::optional<SheetFormat> format = sheetFormatOfFile(request.file);
    if (!format)
        return QStringLiteral("输出文件的扩展名应为 .xls、.xlsx 或 .csv：%1").arg(request.file);
    request.format = *format;
    return {};
}

// The bills of the type within the dates, with the fields of the type's bill list.
std::unique_ptr<Dataset> billsDataset(Database& db, const ExportRequest& request) {
    // The fields come from the catalog entry of the type's own list, Trecbill or Tpaybill, while
    // the rows come from Trecpaybill filtered by Ftype.
    auto bills = std::make_unique<Dataset>(db, DatasetCatalog::get(request.billType == QStringLiteral("收款")
                                                                       ? QStringLiteral("Trecbill")
                                                                       : QStringLiteral("Tpaybill")));
    QString sql = QStringLiteral("SELECT * FROM Trecpaybill WHERE Ftype = ?");
    QVariantList params{request.billType};
    if (request.from.isValid()) {
        sql += QStringLiteral(" AND Fdate >= ?");
        params << request.from;
    }
    if (request.to.isValid()) {
        sql += QStringLiteral(" AND Fdate <= ?");
        params << request.to;
    }
    // Both bounds are inclusive, and each is appended together with its parameter so placeholders
    // and values stay in step; with --from alone, the statement reads Ftype = ? AND Fdate >= ?
    // with two parameters.
    bills->setStatement(sql + QStringLiteral(" ORDER BY Fdate, Fnumb"), params);
    return bills;
}

} // namespace

int exportCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    ExportRequest request;
    if (const QString problem = parseRequest(args, request); !problem.isEmpty()) {
        err << problem << "\n";
        return 2;
    }
    try {
        // Read only: an export changes nothing in the file.
        const std::unique_ptr<Database> file = openForReading(db);
        std::unique_ptr<Dataset> dataset =
            request.dataset == BillsName
                ? billsDataset(*file, request)
                : std::make_unique<Dataset>(*file, DatasetCatalog::get(request.dataset));
        dataset->open();
        DatasetSheetSource source(*dataset);
        exportSheet(source, request.file, request.format);
        out << QStringLiteral("已导出 %1 行到 %2\n").arg(QString::number(source.rowCount()), request.file);
    } catch (const ExportError& e) {
        err << e.message() << "\n";
        return 1;
    } catch (const DbError& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
