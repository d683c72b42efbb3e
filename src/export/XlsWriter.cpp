/*
 * Builds the whole workbook in memory and then streams it into an OLE2 container. BiffCellBuilder
 * reads every row once, splits rows across sheets and gathers all texts into one shared string
 * table. Only then are the workbook globals built, because they list every sheet with its size and
 * need the finished table. The globals and then each sheet's bytes go into the "Workbook" stream,
 * which is padded to the minimum size, and the streams are closed from the innermost outwards.
 */
#include "export/XlsWriter.h"

#include "export/BiffSharedStrings.h"
#include "export/BiffWorkbookGlobals.h"
#include "export/BiffWorksheet.h"
#include "export/SheetCell.h"
#include "export/SheetSource.h"
#include "io/WriteFailure.h"

#include <QFile>
#include <QList>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

constexpr int MaxColumns = 256;
constexpr quint32 MinimumWorkbookStream = 4096;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// The cells of every sheet, with the texts gathered into the shared string table.
class BiffCellBuilder {
public:
    // Columns and widths are read once here; every sheet reuses them for its header row and its
    // column widths.
    explicit BiffCellBuilder(SheetSource& source)
        : m_source(source) {
        for (int c = 0; c < source.columnCount(); ++c) {
            m_columns.append(source.column(c));
            m_widths.append(m_columns.last().widthPixels);
        }
    }

    bool build(ExportProgress& progress) {
        const int rows = m_source.rowCount();
        startSheet();
        for (int row = 0; row < rows; ++row) {
            // When the current sheet is full, a new one begins with the header repeated before the
            // row is added.
            if (m_sheets.last().rowCount() > XlsRowsPerSheet)
                startSheet();
            addRow(row);
            if (!progress.rowDone(row + 1))
                return false;
        }
        return true;
    }

    QByteArray globals() {
        QList<BiffSheetEntry> entries;
        for (int i = 0; i < m_sheets.size(); ++i)
            entries.append({QStringLiteral("Sheet%1").arg(i + 1), m_sheets[i].size()});
        return biffWorkbookGlobals(entries, m_strings);
    }

    QList<BiffWorksheet>& sheets() { return m_sheets; }

private:
    void startSheet() {
        // The flag passed is true only for the first sheet.
        m_sheets.append(BiffWorksheet(m_widths, m_sheets.isEmpty()));
        BiffWorksheet& sheet = m_sheets.last();
        sheet.beginRow();
        for (int c = 0; c < m_columns.size(); ++c) {
            const QString caption = cellText(m_columns.at(c).caption);
            // An empty caption still gets a blank cell with the header format, so the header row
            // stays uniform.
            if (caption.isEmpty())
                sheet.addBlank(c, biffHeaderXf());
            else
                sheet.addLabel(c, biffHeaderXf(), m_strings.indexOf(caption));
        }
    }

    void addRow(int row) {
        BiffWorksheet& sheet = m_sheets.last();
        sheet.beginRow();
        for (int c = 0; c < m_columns.size(); ++c) {
            const SheetCell cell = sheetCell(m_source.value(row, c), m_columns.at(c));
            // Every cell, blank ones included, carries the XF of its number style, so a value
            // typed later into an empty money cell still shows formatted.
            const quint16 xf = biffCellXf(cell.style);
            switch (cell.type) {
            case SheetCell::Type::Empty:
                sheet.addBlank(c, xf);
                break;
            case SheetCell::Type::Text:
                sheet.addLabel(c, xf, m_strings.indexOf(cell.text));
                break;
            case SheetCell::Type::Number:
                sheet.addNumber(c, xf, cell.number);
                break;
            }
        }
    }

    SheetSource& m_source;
    QList<SheetColumn> m_columns;
    QList<int> m_widths;
    BiffSharedStrings m_strings;
    QList<BiffWorksheet> m_sheets;
};

[[noreturn]] void failWriting(GsfOutput* output) {
    // errno is read before gsf_output_error so that nothing in between can change it. When errno
    // is unset, the GError's message becomes the reason, or an empty reason if there is no GError.
    const int errorNumber = errno;
    const GError* error = gsf_output_error(output);
    if (errorNumber != 0)
        throw WriteFailure::fromErrorNumber(errorNumber);
    throw WriteFailure(error ? QString::fromUtf8(error->message) : QString());
}

void write(GsfOutput* output, const QByteArray& bytes) {
    errno = 0;
    if (!gsf_output_write(output, size_t(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData())))
        failWriting(output);
}

void close(GsfOutput* output) {
    if (gsf_output_is_closed(output))
        return;
    errno = 0;
    if (!gsf_output_close(output))
        failWriting(output);
}

} // namespace

bool writeXls(SheetSource& source, const QString& path, ExportProgress& progress) {
    // A BIFF8 sheet holds at most 256 columns, so a wider source is refused before any row is
    // read.
    if (source.columnCount() > MaxColumns)
        throw WriteFailure(
            QStringLiteral("Excel 97-2003 文件最多容纳 %1 列，请改存为 .xlsx 文件。").arg(MaxColumns));
    BiffCellBuilder builder(source);
    // A cancel returns here, before the file is opened, so nothing is written.
    if (!builder.build(progress))
        return false;
    const QByteArray globals = builder.globals();

    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        throw WriteFailure::fromErrorNumber(errno);
    GObjectPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(QFile::encodeName(path).constData(), file, FALSE));
    GObjectPtr<GsfOutfile> container(gsf_outfile_msole_new(sink.get()));
    GObjectPtr<GsfOutput> workbook(gsf_outfile_new_child(container.get(), "Workbook", FALSE));

    write(workbook.get(), globals);
    quint32 position = quint32(globals.size());
    for (BiffWorksheet& sheet : builder.sheets()) {
        // Each sheet is given the stream offset where its bytes start: the size of the globals
        // plus all earlier sheets. Example: a 1000-byte globals block and one 2000-byte sheet
        // total 3000 bytes and get 1096 zero bytes of padding.
        const QByteArray bytes = sheet.bytes(position);
        write(workbook.get(), bytes);
        position += quint32(bytes.size());
    }
    // A workbook stream under 4096 bytes would live in the OLE2 mini stream, where Excel's own
    // files never put it; readers stop at the last EOF and ignore the zeros.
    if (position < MinimumWorkbookStream)
        write(workbook.get(), QByteArray(MinimumWorkbookStream - position, '\0'));
    // Closing runs from the Workbook stream out to the file, so each layer is finished before the
    // layer that holds it.
    close(workbook.get());
    close(GSF_OUTPUT(container.get()));
    close(sink.get());
    return true;
}
