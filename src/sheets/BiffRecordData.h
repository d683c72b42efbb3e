// The data of one BIFF8 record of an Excel 97-2003 workbook, read field by field in the file's
// little-endian order; reading past its end throws BiffTruncated, as a damaged file does.
#pragma once

#include <QByteArrayView>
#include <QString>

class BiffTruncated {};

class BiffRecordData {
public:
    explicit BiffRecordData(QByteArrayView data)
        : m_data(data) {}

    qsizetype left() const { return m_data.size() - m_at; }
    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    QByteArrayView take(qsizetype n);
    // A string with a 16-bit count of characters and its flags, whole within the record; its
    // formatting runs and phonetic data are passed over.
    QString string();
    // A string with an 8-bit count of characters and its flag of one- or two-byte characters, as
    // a worksheet's name is stored.
    QString shortString();

private:
    QByteArrayView m_data;
    qsizetype m_at = 0;
};

// Characters as BIFF8 stores them: one byte each (Latin-1) or two (UTF-16LE).
QString biffCharacters(QByteArrayView bytes, bool wide);
