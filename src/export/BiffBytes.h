// Little-endian building blocks of BIFF8 records: integers, doubles, record headers and the
// two forms of unicode string, appended to a byte buffer.
#pragma once

#include <QByteArray>
#include <QString>

namespace Biff {

// The most data one record may carry; longer data goes on in CONTINUE records.
inline constexpr int MaxRecordData = 8224;

void putU8(QByteArray& out, quint8 value);
void putU16(QByteArray& out, quint16 value);
void putU32(QByteArray& out, quint32 value);
void putF64(QByteArray& out, double value);
void patchU32(QByteArray& out, qsizetype at, quint32 value);

enum class BofSubstream : quint16 { WorkbookGlobals = 0x0005, Worksheet = 0x0010 };
// The records that open and close a substream.
void putBof(QByteArray& out, BofSubstream substream);
void putEof(QByteArray& out);

void putRecordHeader(QByteArray& out, quint16 id, int dataSize);
void putRecord(QByteArray& out, quint16 id, const QByteArray& data);

// True when every character fits in one byte, so the string is stored "compressed".
bool fitsLatin1(QStringView text);
// The characters alone, one byte each when compressed, else UTF-16LE.
void putCharacters(QByteArray& out, QStringView text, bool compressed);
// A string with an 8-bit length (sheet and font names).
void putShortString(QByteArray& out, const QString& text);
// A string with a 16-bit length (number formats).
void putString(QByteArray& out, const QString& text);

} // namespace Biff
