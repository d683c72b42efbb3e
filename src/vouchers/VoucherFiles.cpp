/*
 * Writes vouchers in the layout the ledger program imports. The text formats are built as bytes by
 * text and written with replaceFileContents. The workbook formats go through VoucherSheet's rows
 * and exportSheet. formatOf picks the format from the path's extension, ignoring case.
 */
#include "vouchers/VoucherFiles.h"

#include "export/DatasetSheetSource.h"
#include "export/SheetExport.h"
#include "io/FileReplacement.h"
#include "vouchers/VoucherSheet.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace {
// A cell of the text: a comma file quotes a cell holding a comma, a quote or a line break; a tab
// file, which cannot quote, writes those breaks and tabs as blanks.
QString cell(QString value, char separator) {
    // A tab file replaces each tab, CR or LF with one blank and leaves quotes as they are.
    if (separator == '\t')
        return value.replace(QRegularExpression(QStringLiteral("[\\t\\r\\n]")), QStringLiteral(" "));
    // A comma file wraps such a cell in quotes and doubles its quotes: 他说"好",是 becomes
    // "他说""好"",是". Any other cell is written unchanged.
    if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        return u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return value;
}
} // namespace

std::optional<VoucherFileFormat> VoucherFiles::formatOf(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".xlsx")))
        return VoucherFileFormat::Xlsx;
    if (lower.endsWith(QLatin1String(".xls")))
        return VoucherFileFormat::Xls;
    if (lower.endsWith(QLatin1String(".csv")))
        return VoucherFileFormat::CommaText;
    if (lower.endsWith(QLatin1String(".txt")))
        return VoucherFileFormat::TabText;
    return std::nullopt;
}

QByteArray VoucherFiles::text(const QList<Voucher>& vouchers, const QString& maker, char separator) {
    const QString sep(QChar::fromLatin1(separator));
    QStringList lines{QStringList{QStringLiteral("日期"), QStringLiteral("凭证字"), QStringLiteral("凭证号"),
                                  QStringLiteral("附单据数"), QStringLiteral("摘要"),
                                  QStringLiteral("科目代码"), QStringLiteral("科目名称"),
                                  QStringLiteral("借方金额"), QStringLiteral("贷方金额"),
                                  QStringLiteral("辅助核算"), QStringLiteral("制单人")}
                          .join(sep)};
    // Every voucher line repeats its voucher's ISO date, word, number and bill count, so a voucher
    // without lines writes nothing. Only the summary, code, name, auxiliary and maker pass through
    // cell.
    for (const Voucher& v : vouchers)
        for (const VoucherLine& line : v.lines)
            lines << QStringList{v.date.toString(Qt::ISODate),  v.word,
                                 QString::number(v.number),     QString::number(v.attachments),
                                 cell(line.summary, separator), cell(line.code, separator),
                                 cell(line.name, separator),    line.debit.toPlainString(),
                                 line.credit.toPlainString(),   cell(line.auxiliary, separator),
                                 cell(maker, separator)}
                         .join(sep);
    QStringEncoder gb18030("GB18030");
    // Every line, the last included, ends in CRLF before the whole text is encoded.
    return gb18030.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void VoucherFiles::write(const QList<Voucher>& vouchers, const QString& maker, const QString& path,
                         VoucherFileFormat format) {
    if (format == VoucherFileFormat::CommaText || format == VoucherFileFormat::TabText) {
        // The comma format gets ',' and the tab format gets '\t'.
        replaceFileContents(path, text(vouchers, maker, format == VoucherFileFormat::CommaText ? ',' : '\t'));
        return;
    }
    MemoryDataSource rows = VoucherSheet::rows(vouchers, maker);
    DatasetSheetSource sheet(rows, VoucherSheet::fileColumns());
    exportSheet(sheet, path, format == VoucherFileFormat::Xls ? SheetFormat::Xls : SheetFormat::Xlsx);
}
