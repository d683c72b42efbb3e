#include "sheets/BiffRecordData.h"

#include <QtEndian>

#include <cstring>

quint8 BiffRecordData::u8() {
    return quint8(take(1)[0]);
}

quint16 BiffRecordData::u16() {
    return qFromLittleEndian<quint16>(take(2).data());
}

quint32 BiffRecordData::u32() {
    return qFromLittleEndian<quint32>(take(4).data());
}

double BiffRecordData::f64() {
    const quint64 bits = qFromLittleEndian<quint64>(take(8).data());
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArrayView BiffRecordData::take(qsizetype n) {
    if (n < 0 || n > left())
        throw BiffTruncated();
    const QByteArrayView piece = m_data.sliced(m_at, n);
    m_at += n;
    return piece;
}

QString BiffRecordData::string() {
    const int count = u16();
    const quint8 flags = u8();
    const int runs = flags & 0x08 ? u16() : 0;
    const quint32 extended = flags & 0x04 ? u32() : 0;
    const bool wide = flags & 0x01;
    const QString text = biffCharacters(take(qsizetype(count) * (wide ? 2 : 1)), wide);
    take(qsizetype(runs) * 4);
    take(qsizetype(extended));
    return text;
}

QString BiffRecordData::shortString() {
    const int count = u8();
    const bool wide = u8() & 0x01;
    return biffCharacters(take(qsizetype(count) * (wide ? 2 : 1)), wide);
}

QString biffCharacters(QByteArrayView bytes, bool wide) {
    if (!wide)
        return QString::fromLatin1(bytes);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
}
