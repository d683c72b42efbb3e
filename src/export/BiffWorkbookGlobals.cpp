#include "export/BiffWorkbookGlobals.h"

#include "export/BiffBytes.h"
#include "export/BiffSharedStrings.h"

namespace {

using namespace Biff;

constexpr quint16 CodepageId = 0x0042;
constexpr quint16 Window1Id = 0x003D;
constexpr quint16 DateModeId = 0x0022;
constexpr quint16 PrecisionId = 0x000E;
constexpr quint16 TabIdId = 0x013D;
constexpr quint16 FontId = 0x0031;
constexpr quint16 FormatId = 0x041E;
constexpr quint16 XfId = 0x00E0;
constexpr quint16 StyleId = 0x0293;
constexpr quint16 BoundSheetId = 0x0085;

// Custom number formats start after the built-in ones.
constexpr quint16 MoneyFormatIndex = 164;
constexpr quint16 DateFormatIndex = 165;
constexpr quint16 DecimalFormatIndex = 2; // built in: "0.00"

// XFs 0-14 are the style XFs every workbook carries, 15 the default cell XF.
constexpr quint16 DefaultCellXf = 15;
constexpr quint16 MoneyXf = 16;
constexpr quint16 DecimalXf = 17;
constexpr quint16 DateXf = 18;
constexpr quint16 HeaderXf = 19;

// Font index 4 does not exist in BIFF: the fifth FONT record is font 5.
constexpr quint16 BoldFont = 5;

void putFont(QByteArray& out, bool bold) {
    QByteArray data;
    putU16(data, 200);    // 10 pt in twips
    putU16(data, 0);      // not italic, not struck out
    putU16(data, 0x7FFF); // the window text colour
    putU16(data, bold ? 700 : 400);
    putU16(data, 0); // no super- or subscript
    putU8(data, 0);  // no underline
    putU8(data, 2);  // swiss family
    putU8(data, 0);  // ANSI character set
    putU8(data, 0);
    putShortString(data, QStringLiteral("Arial"));
    putRecord(out, FontId, data);
}

void putFormat(QByteArray& out, quint16 index, const char* code) {
    QByteArray data;
    putU16(data, index);
    putString(data, QString::fromLatin1(code));
    putRecord(out, FormatId, data);
}

enum class XfKind { Style, Cell };

void putXf(QByteArray& out, XfKind kind, quint16 font, quint16 format, quint8 alignment,
           quint8 usedAttributes) {
    QByteArray data;
    putU16(data, font);
    putU16(data, format);
    // Locked; a style XF has no parent (0xFFF), a cell XF has the Normal style XF 0.
    putU16(data, kind == XfKind::Style ? 0xFFF5 : 0x0001);
    putU8(data, alignment);
    putU8(data, 0); // no rotation
    putU8(data, 0); // no indent
    putU8(data, usedAttributes);
    putU32(data, 0);      // no borders
    putU32(data, 0);      // no border colours, no fill pattern
    putU16(data, 0x20C0); // the system window colours for pattern fore- and background
    putRecord(out, XfId, data);
}

void putCellFormats(QByteArray& out) {
    constexpr quint8 Bottom = 0x20;
    constexpr quint8 CentredBottom = 0x22;
    constexpr quint8 UsesNumberFormat = 0x04;
    constexpr quint8 UsesFontAndAlignment = 0x18;
    constexpr quint8 StyleIgnoresAllButNumber = 0xF4;
    putXf(out, XfKind::Style, 0, 0, Bottom, 0);
    for (int i = 1; i < DefaultCellXf; ++i)
        putXf(out, XfKind::Style, 0, 0, Bottom, StyleIgnoresAllButNumber);
    putXf(out, XfKind::Cell, 0, 0, Bottom, 0);
    putXf(out, XfKind::Cell, 0, MoneyFormatIndex, Bottom, UsesNumberFormat);
    putXf(out, XfKind::Cell, 0, DecimalFormatIndex, Bottom, UsesNumberFormat);
    putXf(out, XfKind::Cell, 0, DateFormatIndex, Bottom, UsesNumberFormat);
    putXf(out, XfKind::Cell, BoldFont, 0, CentredBottom, UsesFontAndAlignment);
}

void putNormalStyle(QByteArray& out) {
    QByteArray data;
    putU16(data, 0x8000); // built in, XF 0
    putU8(data, 0);       // "Normal"
    putU8(data, 0xFF);    // no outline level
    putRecord(out, StyleId, data);
}

void putWindow1(QByteArray& out) {
    QByteArray data;
    putU16(data, 0); // window position and size in twips
    putU16(data, 0);
    putU16(data, 0x4000);
    putU16(data, 0x2000);
    putU16(data, 0x0038); // scroll bars and sheet tabs shown
    putU16(data, 0);      // the first sheet is active, shown first and selected alone
    putU16(data, 0);
    putU16(data, 1);
    putU16(data, 600); // tab bar width in thousandths of the window
    putRecord(out, Window1Id, data);
}

void putU16Record(QByteArray& out, quint16 id, quint16 value) {
    QByteArray data;
    putU16(data, value);
    putRecord(out, id, data);
}

} // namespace

quint16 biffCellXf(NumberStyle style) {
    switch (style) {
    case NumberStyle::Money:
        return MoneyXf;
    case NumberStyle::Decimal:
        return DecimalXf;
    case NumberStyle::Date:
        return DateXf;
    case NumberStyle::General:
        break;
    }
    return DefaultCellXf;
}

quint16 biffHeaderXf() {
    return HeaderXf;
}

QByteArray biffWorkbookGlobals(const QList<BiffSheetEntry>& sheets, const BiffSharedStrings& strings) {
    QByteArray out;
    putBof(out, BofSubstream::WorkbookGlobals);

    putU16Record(out, CodepageId, 1200); // texts are UTF-16
    putWindow1(out);
    putU16Record(out, DateModeId, 0); // dates count from 1900
    putU16Record(out, PrecisionId, 1);
    QByteArray tabIds;
    for (int i = 0; i < sheets.size(); ++i)
        putU16(tabIds, quint16(i + 1));
    putRecord(out, TabIdId, tabIds);

    for (int i = 0; i < 4; ++i)
        putFont(out, false);
    putFont(out, true);
    putFormat(out, MoneyFormatIndex, MoneyNumberFormat);
    putFormat(out, DateFormatIndex, DateNumberFormat);
    putCellFormats(out);
    putNormalStyle(out);

    QList<qsizetype> positionFields;
    for (const BiffSheetEntry& sheet : sheets) {
        QByteArray data;
        positionFields.append(out.size() + 4);
        putU32(data, 0); // the sheet's BOF position, filled in below
        putU8(data, 0);  // visible
        putU8(data, 0);  // worksheet
        putShortString(data, sheet.name);
        putRecord(out, BoundSheetId, data);
    }

    strings.writeTo(out);
    putEof(out);

    qsizetype position = out.size();
    for (int i = 0; i < sheets.size(); ++i) {
        patchU32(out, positionFields.at(i), quint32(position));
        position += sheets.at(i).size;
    }
    return out;
}
