/*
 * Streams a sheet through libxlsxwriter in constant-memory mode and then checks the packed result.
 * A header row of the non-empty captions comes first, then each data row one sheet row lower, with
 * cells typed by sheetCell and formatted by CellFormats. The writer counts the rows it gave at
 * least one cell. After closing, that count is compared with the rows read back from the package,
 * and any difference is reported as a full disk.
 */
#include "export/XlsxWriter.h"

#include "export/SheetCell.h"
#include "export/SheetSource.h"
#include "export/XlsxPackageCheck.h"
#include "io/WriteFailure.h"

#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <cerrno>

namespace {

// libxlsxwriter reports a failed file operation with its own code; errno still tells why.
[[noreturn]] void fail(lxw_error error) {
    const int errorNumber = errno;
    if (errorNumber != 0)
        throw WriteFailure::fromErrorNumber(errorNumber);
    throw WriteFailure(QString::fromUtf8(lxw_strerror(error)));
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        fail(error);
}

// Owns the workbook until it is closed; a cancelled or failed export frees it unwritten.
class Workbook {
public:
    explicit Workbook(const QString& path) {
        lxw_workbook_options options{};
        // Constant-memory mode writes each row out as the next one begins, so memory stays flat
        // for large sheets, but rows must be written in order, as the loops below do.
        options.constant_memory = LXW_TRUE;
        // errno is cleared so that a failure to create the workbook is not blamed on an older
        // error.
        errno = 0;
        m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_workbook)
            fail(LXW_ERROR_CREATING_TMPFILE);
    }
    ~Workbook() {
        if (m_workbook)
            lxw_workbook_free(m_workbook);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_workbook; }
    void close() {
        errno = 0;
        const lxw_error error = workbook_close(m_workbook); // frees the workbook in any case
        // The pointer is nulled so the destructor does not free the workbook a second time.
        m_workbook = nullptr;
        check(error);
    }

private:
    lxw_workbook* m_workbook = nullptr;
};

class CellFormats {
public:
    explicit CellFormats(lxw_workbook* workbook)
        : m_header(workbook_add_format(workbook))
        , m_money(workbook_add_format(workbook))
        , m_decimal(workbook_add_format(workbook))
        , m_date(workbook_add_format(workbook)) {
        format_set_bold(m_header);
        format_set_align(m_header, LXW_ALIGN_CENTER);
        format_set_num_format(m_money, MoneyNumberFormat);
        format_set_num_format(m_decimal, DecimalNumberFormat);
        format_set_num_format(m_date, DateNumberFormat);
    }
    lxw_format* header() const { return m_header; }
    lxw_format* of(NumberStyle style) const {
        switch (style) {
        case NumberStyle::Money:
            return m_money;
        case NumberStyle::Decimal:
            return m_decimal;
        case NumberStyle::Date:
            return m_date;
        case NumberStyle::General:
            break;
        }
        // General has no format of its own: a null format leaves the cell with the default.
        return nullptr;
    }

private:
    lxw_format* m_header;
    lxw_format* m_money;
    lxw_format* m_decimal;
    lxw_format* m_date;
};

// The UTF-8 text for the sheet. A literal "_x0041_" would be read as the escape of "A": its
// underscore is escaped itself.
QByteArray xlsxText(const QString& text) {
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    // A text without "_x" cannot hold an escape. Example: "_x0041_" becomes "_x005F_x0041_" and so
    // shows as written.
    if (!text.contains(QLatin1String("_x")))
        return text.toUtf8();
    return QString(text).replace(escapeLike, QStringLiteral("_x005F_\\1")).toUtf8();
}

// False when the cell stays out of the sheet: empty and unformatted.
bool writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const SheetCell& cell,
               const CellFormats& formats) {
    lxw_format* format = formats.of(cell.style);
    switch (cell.type) {
    case SheetCell::Type::Empty:
        // An empty cell in General style is skipped; in money, decimal or date style, a formatted
        // blank is written.
        if (!format)
            return false;
        check(worksheet_write_blank(sheet, row, column, format));
        return true;
    case SheetCell::Type::Text:
        check(worksheet_write_string(sheet, row, column, xlsxText(cell.text).constData(), format));
        return true;
    case SheetCell::Type::Number:
        check(worksheet_write_number(sheet, row, column, cell.number, format));
        return true;
    }
    return false;
}

} // namespace

bool writeXlsx(SheetSource& source, const QString& path, ExportProgress& progress) {
    Workbook workbook(path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    if (!sheet)
        fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    const CellFormats formats(workbook.get());

    QList<SheetColumn> columns;
    bool headerWritten = false;
    for (int c = 0; c < source.columnCount(); ++c) {
        columns.append(source.column(c));
        const lxw_col_t column = lxw_col_t(c);
        if (columns.last().widthPixels > 0)
            check(worksheet_set_column_pixels(sheet, column, column, columns.last().widthPixels, nullptr));
        const QString caption = cellText(columns.last().caption);
        // A column without a caption gets no header cell; if no column has a caption, row 0 is not
        // counted.
        if (!caption.isEmpty()) {
            check(worksheet_write_string(sheet, 0, column, xlsxText(caption).constData(), formats.header()));
            headerWritten = true;
        }
    }
    int rowsWritten = headerWritten ? 1 : 0;

    const int rows = source.rowCount();
    for (int row = 0; row < rows; ++row) {
        bool written = false;
        for (int c = 0; c < columns.size(); ++c) {
            const SheetCell cell = sheetCell(source.value(row, c), columns.at(c));
            // Data row r always lands on sheet row r + 1, whether or not a header was written.
            written |= writeCell(sheet, lxw_row_t(row + 1), lxw_col_t(c), cell, formats);
        }
        // Only rows that got a cell are counted, matching the row elements the sheet holds.
        // Example: with a header and 3 data rows, one of them made only of unformatted empty
        // cells, 3 rows are expected.
        rowsWritten += written ? 1 : 0;
        if (!progress.rowDone(row + 1))
            return false;
    }
    workbook.close();
    // The check runs after close, once the package exists. A count that disagrees, or -1 for an
    // unreadable sheet, is reported as ENOSPC.
    if (packedWorksheetRows(path) != rowsWritten)
        throw WriteFailure::fromErrorNumber(ENOSPC);
    return true;
}
