#include "export/BiffSharedStrings.h"

#include "export/BiffBytes.h"

#include <QList>

#include <algorithm>

namespace {

constexpr quint16 SstId = 0x00FC;
constexpr quint16 ContinueId = 0x003C;
constexpr quint16 ExtSstId = 0x00FF;
constexpr int StringHeaderSize = 3; // 16-bit length and the option byte

struct Bucket {
    quint32 streamPosition;
    quint16 recordOffset;
};

// Collects record data and cuts it into SST and CONTINUE records at the size limit.
class SstRecords {
public:
    explicit SstRecords(QByteArray& out)
        : m_out(out) {}
    int room() const { return Biff::MaxRecordData - int(m_data.size()); }
    QByteArray& data() { return m_data; }
    // Where the next byte lands: in the stream, and within its record counting the header.
    quint32 streamPosition() const { return quint32(m_out.size() + 4 + m_data.size()); }
    quint16 recordOffset() const { return quint16(4 + m_data.size()); }
    void flush() {
        Biff::putRecord(m_out, m_id, m_data);
        m_id = ContinueId;
        m_data.clear();
    }

private:
    QByteArray& m_out;
    QByteArray m_data;
    quint16 m_id = SstId;
};

} // namespace

quint32 BiffSharedStrings::indexOf(const QString& text) {
    ++m_uses;
    const auto found = m_indexes.constFind(text);
    if (found != m_indexes.constEnd())
        return *found;
    const quint32 index = quint32(m_strings.size());
    m_indexes.insert(text, index);
    m_strings.append(text);
    return index;
}

void BiffSharedStrings::writeTo(QByteArray& out) const {
    const int unique = int(m_strings.size());
    const int perBucket = std::max(unique / 128 + 1, 8);
    QList<Bucket> buckets;

    SstRecords records(out);
    Biff::putU32(records.data(), m_uses);
    Biff::putU32(records.data(), quint32(unique));
    for (int i = 0; i < unique; ++i) {
        const QStringView text = m_strings.at(i);
        const bool compressed = Biff::fitsLatin1(text);
        const int charSize = compressed ? 1 : 2;
        // A string's header and its first character never part.
        if (records.room() < StringHeaderSize + (text.isEmpty() ? 0 : charSize))
            records.flush();
        if (i % perBucket == 0)
            buckets.append({records.streamPosition(), records.recordOffset()});
        Biff::putU16(records.data(), quint16(text.size()));
        Biff::putU8(records.data(), compressed ? 0 : 1);
        qsizetype done = 0;
        while (done < text.size()) {
            const int fitting = records.room() / charSize;
            if (fitting == 0) {
                // The rest continues in a new record that restates the character width.
                records.flush();
                Biff::putU8(records.data(), compressed ? 0 : 1);
                continue;
            }
            const qsizetype count = std::min<qsizetype>(fitting, text.size() - done);
            Biff::putCharacters(records.data(), text.mid(done, count), compressed);
            done += count;
        }
    }
    records.flush();

    QByteArray extSst;
    Biff::putU16(extSst, quint16(perBucket));
    for (const Bucket& bucket : buckets) {
        Biff::putU32(extSst, bucket.streamPosition);
        Biff::putU16(extSst, bucket.recordOffset);
        Biff::putU16(extSst, 0);
    }
    Biff::putRecord(out, ExtSstId, extSst);
}
