/*
 * Builds spreadsheet files byte by byte for the statement readers' tests. xlsStream lays out a
 * BIFF8 workbook-globals substream followed by one worksheet substream, writeOle2 wraps such a
 * stream in an OLE2 compound file, and writeXlsx writes the XML parts of an .xlsx package into a
 * zip. Both formats take the same rows of QVariants and number their texts in a shared-string
 * table in first-seen row-major order, so a string's index is the same in either format. Dates
 * become day serials from the 1900 or 1904 base and are styled through the second or third of
 * three cell formats.
 */
#include "HandWorkbooks.h"

#include "export/BiffBytes.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cmath>
#include <stdexcept>

using namespace Biff;

namespace {
// Indices into the three XF records that xlsStream writes in order, the same positions as the
// .xlsx cellXfs list (s=1, s=2).
constexpr quint16 DateXf = 1;     // built-in format 14
constexpr quint16 DateTimeXf = 2; // custom format 164

// Whole days from the base plus the time of day as a fraction, so noon adds 0.5. The 1900 base is
// 1899-12-30, which gives the serials spreadsheets use for dates from March 1900 on; with
// from1904, 1904-01-01 is day 0. A QDate gives a whole number; anything else goes through
// toDateTime.
double serialOf(const QVariant& v, bool from1904) {
    const QDate base = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (v.typeId() == QMetaType::QDate)
        return double(base.daysTo(v.toDate()));
    const QDateTime t = v.toDateTime();
    return double(base.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

bool isDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// The RK form of a number where it has one: a 30-bit integer, perhaps of hundredths.
std::optional<quint32> rkOf(double v) {
    // Scale 1 is tried first, so integers never get the divide-by-100 flag: 7 gives (7<<2)|2 = 30,
    // while 1.5 fails at scale 1 and gives 150 at scale 100, (150<<2)|3 = 603.
    for (const int scale : {1, 100}) {
        const double scaled = v * scale;
        // The scaled value must be whole and below 2^29 in magnitude, so it fits the 30 signed
        // bits left beside the two flag bits.
        if (scaled != std::trunc(scaled) || std::fabs(scaled) >= (1 << 29))
            continue;
        // Dividing back by the scale must give v exactly, or a reader of the RK value would
        // recover a different double.
        if (qint64(scaled) / double(scale) != v)
            continue;
        // Bit 1 marks an integer and bit 0 a value to divide by 100; the integer sits in the top
        // 30 bits, the cast through qint32 keeping negatives in two's complement.
        return (quint32(qint32(scaled)) << 2) | 0x02 | (scale == 100 ? 0x01 : 0x00);
    }
    return std::nullopt;
}

// The shared strings split into pieces of at most `limit` bytes the way Excel splits them: a
// string's header stays whole, its characters go on in the next piece after a flag byte.
QList<QByteArray> sstPieces(const QStringList& strings, const HandWorkbooks::Options& options) {
    // One piece to start, so the SST's two counts land at the front of the first record.
    QList<QByteArray> pieces{QByteArray()};
    // Whether n more bytes fit in the current piece under sstPieceBytes.
    const auto room = [&](qsizetype n) { return pieces.last().size() + n <= options.sstPieceBytes; };
    // Total and unique counts are equal because the strings arrive already deduplicated.
    putU32(pieces.last(), quint32(strings.size()));
    putU32(pieces.last(), quint32(strings.size()));
    for (const QString& s : strings) {
        // Texts that fit Latin-1 are stored one byte per character, others as UTF-16; bit 0 of the
        // flag byte says which.
        const bool compressed = fitsLatin1(s);
        QByteArray head;
        putU16(head, quint16(s.size()));
        // With rich, 0x0C sets both the rich-text and the phonetic flags, which is why the run
        // count and phonetic size follow in the header.
        putU8(head, quint8((compressed ? 0 : 1) | (options.rich ? 0x0C : 0)));
        if (options.rich) {
            putU16(head, 1); // one formatting run
            putU32(head, 6); // six bytes of phonetic data
        }
        // The header moves to a new piece unless it fits together with one character, so no header
        // is left at a piece's end with all its text in the next; an empty string still asks for
        // that room.
        if (!room(head.size() + (compressed ? 1 : 2)))
            pieces << QByteArray();
        pieces.last() += head;
        for (const QChar c : s) {
            QByteArray ch;
            putCharacters(ch, QStringView(&c, 1), compressed);
            // A character that does not fit opens a new piece that begins with a flag byte
            // restating the character width.
            if (!room(ch.size())) {
                pieces << QByteArray();
                putU8(pieces.last(), compressed ? 0 : 1);
            }
            pieces.last() += ch;
        }
        // The four bytes of the formatting run and the six phonetic bytes counted in the header
        // follow the text one byte at a time; these break across pieces with no flag byte.
        if (options.rich) {
            for (const char b : QByteArray("\x00\x00\x01\x00"
                                           "PHONET",
                                           10)) {
                if (!room(1))
                    pieces << QByteArray();
                pieces.last() += b;
            }
        }
    }
    // xlsStream turns the first piece into the SST record and each later one into a CONTINUE.
    return pieces;
}

// An XF record (0x00E0) of 20 data bytes: font index 0, the given number format, zeros for the
// rest.
void putXf(QByteArray& out, quint16 format) {
    QByteArray data;
    putU16(data, 0);
    putU16(data, format);
    data += QByteArray(16, '\0');
    putRecord(out, 0x00E0, data);
}

// Drops a GObject reference, so an Owned pointer releases its libgsf object at scope exit; locals
// go in reverse order of declaration, so children are released before their containers.
template <typename T> struct Unref {
    void operator()(T* o) const { g_object_unref(o); }
};
template <typename T> using Owned = std::unique_ptr<T, Unref<T>>;

// Writes all the bytes or throws.
void put(GsfOutput* out, const QByteArray& bytes) {
    if (!gsf_output_write(out, size_t(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData())))
        throw std::runtime_error("cannot write the test workbook");
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Column letters from a zero-based index in bijective base 26: 0 is A, 25 is Z; 26 starts at c=27
// giving 'A', then c=1 giving 'A', so AA, and 27 gives AB.
QString columnName(int column) {
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}
} // namespace

// The globals come first, then the one worksheet; the BOUNDSHEET's offset to the worksheet is only
// known once the globals are complete, so it is written as 0 and patched.
QByteArray HandWorkbooks::xlsStream(const QList<QVariantList>& rows, const Options& options) {
    QStringList strings;
    QHash<QString, quint32> index;
    // Texts are numbered in the order first met, row by row, so the SST and the LABELSST indices
    // agree.
    for (const QVariantList& row : rows)
        for (const QVariant& v : row)
            if (v.typeId() == QMetaType::QString && !index.contains(v.toString())) {
                index.insert(v.toString(), quint32(strings.size()));
                strings << v.toString();
            }

    QByteArray globals;
    putBof(globals, BofSubstream::WorkbookGlobals);
    // DATEMODE set to 1 for the 1904 base; without the record readers take 1900.
    if (options.from1904) {
        QByteArray mode;
        putU16(mode, 1);
        putRecord(globals, 0x0022, mode);
    }
    QByteArray format;
    // FORMAT record giving number format 164 its code, the format the third XF points at.
    putU16(format, 164);
    putString(format, QStringLiteral("yyyy\\-mm\\-dd\\ hh:mm:ss"));
    putRecord(globals, 0x041E, format);
    putXf(globals, 0);
    putXf(globals, 14);
    putXf(globals, 164);
    QByteArray sheet;
    putU32(sheet, 0); // patched below
    // Visible, and a worksheet.
    putU8(sheet, 0);
    putU8(sheet, 0);
    putShortString(sheet, QStringLiteral("Sheet1"));
    // Offset of the BOUNDSHEET data past its 4-byte record header, where the stream position is
    // its first field.
    const qsizetype sheetPosition = globals.size() + 4;
    putRecord(globals, 0x0085, sheet);
    const QList<QByteArray> pieces = sstPieces(strings, options);
    for (int i = 0; i < pieces.size(); ++i)
        putRecord(globals, i == 0 ? 0x00FC : 0x003C, pieces[i]);
    putEof(globals);
    // The globals' final size is where the worksheet's BOF lands, since the cells follow directly
    // in the returned stream.
    patchU32(globals, sheetPosition, quint32(globals.size()));

    QByteArray cells;
    putBof(cells, BofSubstream::Worksheet);
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows[r];
        // c advances at the end of the body, or past a whole MULRK run, which then skips the
        // trailing ++c.
        for (int c = 0; c < row.size();) {
            const QVariant& v = row[c];
            QByteArray data;
            putU16(data, quint16(r));
            putU16(data, quint16(c));
            // LABELSST: row, column, XF 0 and the shared-string index.
            if (v.typeId() == QMetaType::QString) {
                putU16(data, 0);
                putU32(data, index.value(v.toString()));
                putRecord(cells, 0x00FD, data);
            } else if (isDate(v)) {
                putU16(data, v.typeId() == QMetaType::QDate ? DateXf : DateTimeXf);
                putF64(data, serialOf(v, options.from1904));
                putRecord(cells, 0x0203, data);
            } else if (v.isValid()) {
                // Numbers side by side that all have an RK form go into one MULRK.
                int last = c;
                // The run grows while the next value is a Double with an RK form and the first
                // value has one too, its own type unchecked; for 1, 2.5, 3.333 the run covers the
                // first two.
                while (last + 1 < row.size() && row[last + 1].typeId() == QMetaType::Double &&
                       rkOf(row[last + 1].toDouble()) && rkOf(row[c].toDouble()))
                    ++last;
                // MULRK (0x00BD): row and first column already in data, then an XF and RK pair per
                // cell, then the last column.
                if (last > c) {
                    for (int k = c; k <= last; ++k) {
                        putU16(data, 0);
                        putU32(data, *rkOf(row[k].toDouble()));
                    }
                    putU16(data, quint16(last));
                    putRecord(cells, 0x00BD, data);
                    c = last + 1;
                    continue;
                }
                // A lone number takes an RK record when it has an RK form, else a NUMBER with the
                // full double.
                putU16(data, 0);
                if (const std::optional<quint32> rk = rkOf(v.toDouble())) {
                    putU32(data, *rk);
                    putRecord(cells, 0x027E, data);
                } else {
                    putF64(data, v.toDouble());
                    putRecord(cells, 0x0203, data);
                }
            }
            ++c;
        }
    }
    // extraCells go in raw, after all row records and before the worksheet's EOF.
    cells += options.extraCells;
    putEof(cells);
    return globals + cells;
}

// The stream is written as the one child of the root; child, container and sink are then closed in
// that order, each after the objects inside it.
void HandWorkbooks::writeOle2(const QString& path, const QByteArray& stream, const char* streamName) {
    GError* error = nullptr;
    Owned<GsfOutput> sink(gsf_output_stdio_new(QFile::encodeName(path).constData(), &error));
    if (!sink)
        throw std::runtime_error("cannot create the test workbook");
    Owned<GsfOutfile> container(gsf_outfile_msole_new(sink.get()));
    Owned<GsfOutput> child(gsf_outfile_new_child(container.get(), streamName, FALSE));
    // Below 4096 bytes a stream would go into the mini stream; both must read.
    put(child.get(), stream);
    gsf_output_close(child.get());
    gsf_output_close(GSF_OUTPUT(container.get()));
    // The sink is closed here only if closing the container left it open.
    if (!gsf_output_is_closed(sink.get()))
        gsf_output_close(sink.get());
}

void HandWorkbooks::writeXls(const QString& path, const QList<QVariantList>& rows, const Options& options) {
    writeOle2(path, xlsStream(rows, options));
}

// The worksheet, shared-strings, styles, workbook and relationships parts are built as strings,
// then written under xl/ in a zip.
void HandWorkbooks::writeXlsx(const QString& path, const QList<QVariantList>& rows, const Options& options) {
    QStringList strings;
    QHash<QString, int> index;
    QString sheet =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<sheetData>");
    for (int r = 0; r < rows.size(); ++r) {
        sheet += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            // Column 0 of row 0 is A1.
            const QString ref = columnName(c) + QString::number(r + 1);
            if (v.typeId() == QMetaType::QString) {
                // Indices are handed out in the order cells are met, the same row-major order
                // xlsStream uses.
                if (!index.contains(v.toString())) {
                    index.insert(v.toString(), int(strings.size()));
                    strings << v.toString();
                }
                sheet +=
                    QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(index[v.toString()]);
            } else if (isDate(v)) {
                // s picks cellXfs entry 1 (format 14) for a QDate or entry 2 (format 164) for a
                // QDateTime; 17 significant digits keep the serial's double exact.
                sheet += QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>")
                             .arg(ref)
                             .arg(v.typeId() == QMetaType::QDate ? 1 : 2)
                             .arg(serialOf(v, options.from1904), 0, 'g', 17);
            } else if (v.isValid()) {
                sheet += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref).arg(v.toDouble(), 0, 'g', 17);
            }
        }
        sheet += QStringLiteral("</row>");
    }
    // extraRowsXml is appended as is, after the generated rows and inside sheetData.
    sheet += options.extraRowsXml + QStringLiteral("</sheetData></worksheet>");

    QString shared =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    for (const QString& s : strings) {
        if (!options.rich) {
            shared += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escaped(s));
            continue;
        }
        // Runs of two characters each, with a phonetic guide that is no part of the text.
        shared += QStringLiteral("<si>");
        // "abcde" gives the bold runs ab, cd and e.
        for (qsizetype i = 0; i < s.size(); i += 2)
            shared += QStringLiteral("<r><rPr><b/></rPr><t xml:space=\"preserve\">%1</t></r>")
                          .arg(escaped(s.mid(i, 2)));
        shared += QStringLiteral("<rPh sb=\"0\" eb=\"1\"><t>PHONETIC</t></rPh></si>");
    }
    shared += QStringLiteral("</sst>");

    const QString ns = QStringLiteral("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
    const QString styles =
        QStringLiteral(
            "<?xml version=\"1.0\"?><styleSheet %1><numFmts count=\"1\">"
            "<numFmt numFmtId=\"164\" formatCode=\"yyyy/m/d\\ h:mm:ss\"/></numFmts>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs>"
            "</styleSheet>")
            .arg(ns);
    // The sheet's r:id rId3 names the worksheet relationship below; date1904 follows
    // options.from1904.
    const QString workbook =
        QStringLiteral(
            "<?xml version=\"1.0\"?><workbook %1 "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<workbookPr date1904=\"%2\"/><sheets><sheet name=\"明细\" sheetId=\"1\" r:id=\"rId3\"/>"
            "</sheets></workbook>")
            .arg(ns, options.from1904 ? QStringLiteral("1") : QStringLiteral("0"));
    const QString rel =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    // rId1 is styles, rId2 shared strings, rId3 the worksheet; the targets are relative to xl/
    // except the shared strings, given as an absolute package path.
    const QString relations =
        QStringLiteral("<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"%1styles\" Target=\"styles.xml\"/>"
                       "<Relationship Id=\"rId2\" Type=\"%1sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>"
                       "<Relationship Id=\"rId3\" Type=\"%1worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                       "</Relationships>")
            .arg(rel);

    GError* error = nullptr;
    Owned<GsfOutput> sink(gsf_output_stdio_new(QFile::encodeName(path).constData(), &error));
    if (!sink)
        throw std::runtime_error("cannot create the test workbook");
    Owned<GsfOutfile> zip(gsf_outfile_zip_new(sink.get(), &error));
    // Writes one UTF-8 member into a folder and closes it before the next is opened.
    const auto member = [&](GsfOutfile* folder, const char* name, const QString& text) {
        Owned<GsfOutput> out(gsf_outfile_new_child(folder, name, FALSE));
        put(out.get(), text.toUtf8());
        gsf_output_close(out.get());
    };
    // Folders are children created with TRUE; each is closed after its members, and xl before the
    // zip.
    Owned<GsfOutput> xl(gsf_outfile_new_child(zip.get(), "xl", TRUE));
    member(GSF_OUTFILE(xl.get()), "workbook.xml", workbook);
    member(GSF_OUTFILE(xl.get()), "styles.xml", styles);
    member(GSF_OUTFILE(xl.get()), "sharedStrings.xml", shared);
    {
        Owned<GsfOutput> rels(gsf_outfile_new_child(GSF_OUTFILE(xl.get()), "_rels", TRUE));
        member(GSF_OUTFILE(rels.get()), "workbook.xml.rels", relations);
        gsf_output_close(rels.get());
    }
    {
        Owned<GsfOutput> sheets(gsf_outfile_new_child(GSF_OUTFILE(xl.get()), "worksheets", TRUE));
        member(GSF_OUTFILE(sheets.get()), "sheet1.xml", sheet);
        gsf_output_close(sheets.get());
    }
    gsf_output_close(xl.get());
    gsf_output_close(GSF_OUTPUT(zip.get()));
    // As in writeOle2, the sink is closed only if closing the zip left it open.
    if (!gsf_output_is_closed(sink.get()))
        gsf_output_close(sink.get());
}
