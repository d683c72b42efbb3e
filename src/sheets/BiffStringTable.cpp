#include "sheets/BiffStringTable.h"

#include "sheets/BiffRecordData.h"

#include <QtEndian>

namespace {
// A cursor over the pieces that steps into the next piece where one ends.
class SharedStringReader {
public:
    explicit SharedStringReader(const QList<QByteArrayView>& pieces)
        : m_pieces(pieces) {}

    QStringList read() {
        BiffRecordData head(current());
        head.u32(); // strings used in the workbook
        const quint32 unique = head.u32();
        m_at = 8;
        QStringList strings;
        for (quint32 i = 0; i < unique; ++i)
            strings << next();
        return strings;
    }

private:
    QByteArrayView current() const {
        if (m_piece >= m_pieces.size())
            throw BiffTruncated();
        return m_pieces[m_piece];
    }
    qsizetype leftHere() const { return current().size() - m_at; }
    void nextPiece() {
        ++m_piece;
        m_at = 0;
    }
    QByteArrayView bytes(qsizetype n) {
        while (leftHere() == 0)
            nextPiece();
        if (n > leftHere())
            throw BiffTruncated();
        const QByteArrayView piece = current().sliced(m_at, n);
        m_at += n;
        return piece;
    }
    quint8 u8() { return quint8(bytes(1)[0]); }
    quint16 u16() {
        QByteArray b = bytesAcross(2);
        return qFromLittleEndian<quint16>(b.constData());
    }
    quint32 u32() {
        QByteArray b = bytesAcross(4);
        return qFromLittleEndian<quint32>(b.constData());
    }
    QByteArray bytesAcross(qsizetype n) {
        QByteArray out;
        while (out.size() < n) {
            while (leftHere() == 0)
                nextPiece();
            const qsizetype take = qMin(n - out.size(), leftHere());
            out += bytes(take).toByteArray();
        }
        return out;
    }
    void skip(qint64 n) {
        while (n > 0) {
            while (leftHere() == 0)
                nextPiece();
            const qsizetype step = qsizetype(qMin<qint64>(n, leftHere()));
            m_at += step;
            n -= step;
        }
    }

    QString next() {
        int count = u16();
        const quint8 flags = u8();
        const int runs = flags & 0x08 ? u16() : 0;
        const quint32 extended = flags & 0x04 ? u32() : 0;
        bool wide = flags & 0x01;
        QString text;
        while (count > 0) {
            if (leftHere() == 0) {
                nextPiece();
                wide = u8() & 0x01; // a continued string says again how wide its characters are
            }
            const int width = wide ? 2 : 1;
            const int here = int(qMin<qsizetype>(count, leftHere() / width));
            if (here == 0)
                throw BiffTruncated(); // half a character at the end of a piece
            text += biffCharacters(bytes(qsizetype(here) * width), wide);
            count -= here;
        }
        skip(qint64(runs) * 4 + extended);
        return text;
    }

    QList<QByteArrayView> m_pieces;
    qsizetype m_piece = 0;
    qsizetype m_at = 0;
};
} // namespace

QStringList BiffStringTable::read(const QList<QByteArrayView>& pieces) {
    return SharedStringReader(pieces).read();
}
