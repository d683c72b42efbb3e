/*
 * Checks a written .xlsx by parsing its zip directory directly: findEntry finds the compressed
 * data of the first worksheet, and countRows inflates it to count rows and confirm it ends whole.
 * Every read goes through Bytes, which checks bounds, so offsets from a damaged file give zeros or
 * empty slices instead of reads outside the buffer.
 */
#include "export/XlsxPackageCheck.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr quint32 EndOfDirectorySignature = 0x06054b50;
constexpr quint32 DirectoryEntrySignature = 0x02014b50;
constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint16 Deflated = 8;
constexpr int EndOfDirectorySize = 22;

class Bytes {
public:
    explicit Bytes(const QByteArray& data)
        : m_data(data) {}
    bool has(qsizetype at, qsizetype count) const {
        return at >= 0 && count >= 0 && at + count <= m_data.size();
    }
    quint16 u16(qsizetype at) const {
        return has(at, 2) ? qFromLittleEndian<quint16>(m_data.constData() + at) : 0;
    }
    quint32 u32(qsizetype at) const {
        return has(at, 4) ? qFromLittleEndian<quint32>(m_data.constData() + at) : 0;
    }
    QByteArray slice(qsizetype at, qsizetype count) const {
        return has(at, count) ? m_data.mid(at, count) : QByteArray();
    }

private:
    // This is a reference, so the buffer must outlive the Bytes that reads it.
    const QByteArray& m_data;
};

struct Entry {
    qsizetype dataStart = -1;
    qsizetype compressedSize = 0;
};

Entry findEntry(const Bytes& zip, qsizetype size, const QByteArray& name) {
    // The end record is searched for backwards from its latest possible position, since a comment
    // may follow it.
    qsizetype end = size - EndOfDirectorySize;
    while (end >= 0 && zip.u32(end) != EndOfDirectorySignature)
        --end;
    if (end < 0)
        return {};
    // In the end record, offset 10 holds the entry count and offset 16 the directory start. In
    // each entry, offset 10 holds the method, 20 the compressed size, 28, 30 and 32 the name,
    // extra and comment lengths, 42 the local header offset, and the name starts at 46.
    const int entries = zip.u16(end + 10);
    qsizetype at = zip.u32(end + 16);
    for (int i = 0; i < entries && zip.u32(at) == DirectoryEntrySignature; ++i) {
        const int nameLength = zip.u16(at + 28);
        const qsizetype next = at + 46 + nameLength + zip.u16(at + 30) + zip.u16(at + 32);
        if (zip.slice(at + 46, nameLength) == name && zip.u16(at + 10) == Deflated) {
            const qsizetype local = zip.u32(at + 42);
            if (zip.u32(local) != LocalHeaderSignature)
                return {};
            // The data follows the 30-byte local header plus its own name and extra field: with a
            // 24-byte name, no extra field and the header at offset 0, the data starts at 54.
            return {local + 30 + zip.u16(local + 26) + zip.u16(local + 28), zip.u32(at + 20)};
        }
        at = next;
    }
    return {};
}

// Counts "<row " in the inflated sheet and checks that it ends with its closing tag.
int countRows(const char* compressed, qsizetype size) {
    z_stream stream{};
    // Negative window bits read raw deflate data, as a zip entry holds it, with no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return -1;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed));
    stream.avail_in = uInt(size);
    const QByteArray rowTag = "<row ";
    const QByteArray closingTag = "</worksheet>";
    QByteArray carry; // too short to hold a whole tag, so a tag across chunks is counted once
    QByteArray tail;
    QByteArray chunk(1 << 18, Qt::Uninitialized);
    int rows = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        const QByteArray produced = chunk.left(chunk.size() - stream.avail_out);
        const QByteArray joined = carry + produced;
        rows += int(joined.count(rowTag));
        // Keeping 4 bytes, one fewer than the tag, means a tag split across chunks is found in the
        // joined bytes and is never counted twice.
        carry = joined.right(rowTag.size() - 1);
        tail = (tail + produced).right(closingTag.size());
    }
    inflateEnd(&stream);
    // When the input runs out before the stream ends, inflate returns an error code, so a cut-off
    // entry gives -1.
    if (result != Z_STREAM_END || tail != closingTag)
        return -1;
    return rows;
}

} // namespace

int packedWorksheetRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    const Bytes zip(data);
    const Entry sheet = findEntry(zip, data.size(), "xl/worksheets/sheet1.xml");
    if (sheet.dataStart < 0 || !zip.has(sheet.dataStart, sheet.compressedSize))
        return -1;
    return countRows(data.constData() + sheet.dataStart, sheet.compressedSize);
}
