#include "sheets/XlsCells.h"

#include "sheets/BiffRecordData.h"
#include "sheets/BiffStringTable.h"
#include "sheets/CellNumbers.h"
#include "sheets/ContainerFile.h"
#include "sheets/SheetError.h"
#include "sheets/SheetGrid.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

namespace {
enum RecordId : quint16 {
    Bof = 0x0809,
    Eof = 0x000A,
    Continue = 0x003C,
    DateMode = 0x0022,
    Format = 0x041E,
    ExtendedFormat = 0x00E0,
    BoundSheet = 0x0085,
    SharedStrings = 0x00FC,
    LabelSst = 0x00FD,
    Label = 0x0204,
    RichLabel = 0x00D6,
    Number = 0x0203,
    Rk = 0x027E,
    MulRk = 0x00BD,
    Formula = 0x0006,
    FormulaString = 0x0207,
    BoolErr = 0x0205,
};

constexpr quint16 WorksheetKind = 0; // a BOUNDSHEET's sheet type
constexpr quint16 Biff8Version = 0x0600;

// An RK number: a 30-bit integer or the high bits of a double, perhaps hundredths.
double rkValue(quint32 rk) {
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

struct Record {
    quint16 id;
    QByteArrayView data;
};

class WorkbookReader {
public:
    WorkbookReader(QByteArrayView stream)
        : m_stream(stream) {}

    QList<Sheet> read() {
        readGlobals();
        if (m_bound.isEmpty())
            throw SheetError(QStringLiteral("文件里没有工作表"));
        QList<Sheet> sheets;
        for (const auto& [position, name] : m_bound)
            sheets << Sheet{name, readSheet(position)};
        return sheets;
    }

private:
    Record recordAt(qsizetype& at) const {
        if (m_stream.size() - at < 4)
            throw BiffTruncated();
        const quint16 id = qFromLittleEndian<quint16>(m_stream.data() + at);
        const quint16 size = qFromLittleEndian<quint16>(m_stream.data() + at + 2);
        if (m_stream.size() - at - 4 < size)
            throw BiffTruncated();
        const Record r{id, m_stream.sliced(at + 4, size)};
        at += 4 + size;
        return r;
    }

    void readGlobals() {
        qsizetype at = 0;
        const Record bof = recordAt(at);
        if (bof.id != Bof || BiffRecordData(bof.data).u16() != Biff8Version)
            throw SheetError(
                QStringLiteral("只能读取 Excel 97-2003 格式的工作簿，请在 Excel 里另存为该格式"));
        QList<QByteArrayView> sst;
        for (;;) {
            const Record r = recordAt(at);
            if (r.id == Eof)
                break;
            BiffRecordData data(r.data);
            switch (r.id) {
            case DateMode:
                m_from1904 = data.u16() == 1;
                break;
            case Format: {
                const quint16 id = data.u16();
                m_formats.insert(id, data.string());
                break;
            }
            case ExtendedFormat:
                data.u16(); // font
                m_xfFormats << data.u16();
                break;
            case BoundSheet: {
                const quint32 position = data.u32();
                data.u8(); // hidden or not: a hidden worksheet still holds its cells
                if (data.u8() == WorksheetKind)
                    m_bound.append({position, data.shortString()});
                break;
            }
            case SharedStrings:
                sst << r.data;
                m_inSst = true;
                continue;
            case Continue:
                if (m_inSst)
                    sst << r.data;
                continue;
            default:
                break;
            }
            m_inSst = false;
        }
        if (!sst.isEmpty())
            m_strings = BiffStringTable::read(sst);
    }

    bool isDate(quint16 xf) const {
        if (xf >= m_xfFormats.size())
            return false;
        const quint16 id = m_xfFormats[xf];
        return CellNumbers::isDateFormat(id, m_formats.value(id));
    }

    void number(SheetGrid& grid, quint16 row, quint16 column, quint16 xf, double value) const {
        grid.set(row, column, CellNumbers::text(value, isDate(xf), m_from1904));
    }

    QList<QStringList> readSheet(qint64 position) const {
        SheetGrid grid;
        qsizetype at = position;
        if (at < 0 || at >= m_stream.size() || recordAt(at).id != Bof)
            throw BiffTruncated();
        int pendingRow = -1; // a FORMULA whose text follows in a STRING record
        int pendingColumn = -1;
        while (at < m_stream.size()) {
            const Record r = recordAt(at);
            if (r.id == Eof)
                return grid.rows();
            BiffRecordData data(r.data);
            switch (r.id) {
            case LabelSst: {
                const quint16 row = data.u16(), column = data.u16();
                data.u16();
                const quint32 index = data.u32();
                if (index >= quint32(m_strings.size()))
                    throw SheetError(QStringLiteral("第 %1 行的单元格引用了不存在的字符串").arg(row + 1));
                grid.set(row, column, m_strings[index]);
                break;
            }
            case Label:
            case RichLabel: {
                const quint16 row = data.u16(), column = data.u16();
                data.u16();
                grid.set(row, column, data.string());
                break;
            }
            case Number: {
                const quint16 row = data.u16(), column = data.u16(), xf = data.u16();
                number(grid, row, column, xf, data.f64());
                break;
            }
            case Rk: {
                const quint16 row = data.u16(), column = data.u16(), xf = data.u16();
                number(grid, row, column, xf, rkValue(data.u32()));
                break;
            }
            case MulRk: {
                const quint16 row = data.u16(), first = data.u16();
                for (quint16 column = first; data.left() > 2; ++column) {
                    const quint16 xf = data.u16();
                    number(grid, row, column, xf, rkValue(data.u32()));
                }
                break;
            }
            case Formula: {
                const quint16 row = data.u16(), column = data.u16(), xf = data.u16();
                const QByteArrayView result = data.take(8);
                if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF) {
                    BiffRecordData value(result);
                    number(grid, row, column, xf, value.f64());
                } else if (result[0] == 0) {
                    pendingRow = row;
                    pendingColumn = column;
                } else if (result[0] == 1) {
                    grid.set(row, column, result[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                }
                break; // an error or an empty text leaves the cell empty
            }
            case FormulaString:
                if (pendingRow >= 0)
                    grid.set(pendingRow, pendingColumn, data.string());
                pendingRow = -1;
                break;
            case BoolErr: {
                const quint16 row = data.u16(), column = data.u16();
                data.u16();
                const quint8 value = data.u8();
                if (data.u8() == 0)
                    grid.set(row, column, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                else
                    grid.set(row, column, errorText(value));
                break;
            }
            default:
                break;
            }
        }
        throw BiffTruncated(); // no EOF: the sheet is cut short
    }

    static QString errorText(quint8 code) {
        switch (code) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        default:
            return QStringLiteral("#N/A");
        }
    }

    QByteArrayView m_stream;
    bool m_inSst = false;
    bool m_from1904 = false;
    QHash<quint16, QString> m_formats;
    QList<quint16> m_xfFormats;
    QList<std::pair<qint64, QString>> m_bound; // each worksheet's position and name, in order
    QStringList m_strings;
};
} // namespace

QList<Sheet> XlsCells::read(const QByteArray& file, const QString& named) {
    const QString workbook = QStringLiteral("Workbook");
    const QString book = QStringLiteral("Book"); // the name Excel 5 gave the stream
    const QHash<QString, QByteArray> parts =
        ContainerFile::parts(file, ContainerFile::Kind::Ole2, {workbook, book}, named);
    const QByteArray stream = parts.value(workbook, parts.value(book));
    if (stream.isEmpty())
        throw SheetError(QStringLiteral("%1 不是 Excel 工作簿：没有工作簿数据。").arg(named));
    try {
        return WorkbookReader(stream).read();
    } catch (const BiffTruncated&) {
        throw SheetError(QStringLiteral("%1 已损坏或不完整，无法读取。").arg(named));
    } catch (const SheetError& e) {
        throw SheetError(QStringLiteral("%1 无法读取：%2").arg(named, QString::fromUtf8(e.what())));
    }
}
