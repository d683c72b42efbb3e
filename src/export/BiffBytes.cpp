/*
 * Appends values to a QByteArray in little-endian order on any host. On top of that it builds the
 * BIFF framing, where each record is a 16-bit id, a 16-bit data length and the data. putBof and
 * putEof open and close a substream. Each string uses one-byte characters when fitsLatin1 allows,
 * else two-byte ones, and flags which in its option byte.
 */
#include "export/BiffBytes.h"

#include <QtEndian>

#include <cstring>

namespace Biff {

void putU8(QByteArray& out, quint8 value) {
    out.append(char(value));
}

void putU16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void putU32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void putF64(QByteArray& out, double value) {
    quint64 bits = 0;
    // memcpy takes the double's IEEE 754 bit pattern without breaking aliasing rules, so the same
    // 8 bytes are written on any host.
    std::memcpy(&bits, &value, sizeof bits);
    const quint64 le = qToLittleEndian(bits);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void patchU32(QByteArray& out, qsizetype at, quint32 value) {
    // Overwrites four bytes in place, so a field written as a placeholder can be filled once its
    // value is known; at + 4 must lie within out.
    qToLittleEndian(value, out.data() + at);
}

void putRecordHeader(QByteArray& out, quint16 id, int dataSize) {
    // The assert runs only in debug builds, and the length is cast to 16 bits.
    Q_ASSERT(dataSize <= MaxRecordData);
    putU16(out, id);
    putU16(out, quint16(dataSize));
}

void putRecord(QByteArray& out, quint16 id, const QByteArray& data) {
    putRecordHeader(out, id, int(data.size()));
    out.append(data);
}

void putBof(QByteArray& out, BofSubstream substream) {
    QByteArray data;
    putU16(data, 0x0600); // BIFF8
    putU16(data, quint16(substream));
    putU16(data, 0x0DBB); // build and year of the Excel 97 file format
    putU16(data, 0x07CC);
    putU32(data, 0);      // no file history flags
    putU32(data, 0x0006); // lowest version that can read it: BIFF8
    putRecord(out, 0x0809, data);
}

void putEof(QByteArray& out) {
    // EOF carries no data, so its header is the whole record.
    putRecordHeader(out, 0x000A, 0);
}

bool fitsLatin1(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

void putCharacters(QByteArray& out, QStringView text, bool compressed) {
    for (const QChar c : text) {
        if (compressed)
            putU8(out, quint8(c.unicode()));
        else
            putU16(out, c.unicode());
    }
}

void putShortString(QByteArray& out, const QString& text) {
    // The cut keeps the length within 8 bits: a 300-character name keeps its first 255.
    const QStringView cut = QStringView(text).left(255);
    const bool compressed = fitsLatin1(cut);
    putU8(out, quint8(cut.size()));
    // Option byte 0 means one byte per character, 1 means UTF-16LE.
    putU8(out, compressed ? 0 : 1);
    putCharacters(out, cut, compressed);
}

void putString(QByteArray& out, const QString& text) {
    const bool compressed = fitsLatin1(text);
    putU16(out, quint16(text.size()));
    putU8(out, compressed ? 0 : 1);
    putCharacters(out, text, compressed);
}

} // namespace Biff
