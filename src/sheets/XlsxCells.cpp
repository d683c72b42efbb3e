/*
 * Reads an .xlsx package in two passes: first the workbook part and its relationships, which give
 * each sheet's name and part as well as the shared strings and styles parts, then those parts
 * themselves. Shared strings and the date flags of cell styles are read once and passed to every
 * sheet, whose cells fill a SheetGrid row by row. Every XML part is read with QXmlStreamReader and
 * then passed to check(), which turns a reader error into BadPart. A BadPart never leaves this
 * file: read() turns it into a SheetError that names the file.
 */
#include "sheets/XlsxCells.h"

#include "sheets/CellNumbers.h"
#include "sheets/ContainerFile.h"
#include "sheets/SheetError.h"
#include "sheets/SheetGrid.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {
// Both parts are fetched by these exact names in the first pass; a package without either is not
// taken as a workbook.
const QString WorkbookPart = QStringLiteral("xl/workbook.xml");
const QString WorkbookRelations = QStringLiteral("xl/_rels/workbook.xml.rels");

// Carries a reason inside this file only; read() wraps it in a SheetError that names the file.
class BadPart {
public:
    QString reason;
};

// Called after a reader has run to its end: a malformed or cut-short part throws with the part's
// name, the reader's line number and its error text.
void check(const QXmlStreamReader& xml, const QString& part) {
    if (xml.hasError())
        throw BadPart{
            QStringLiteral("“%1”第 %2 行：%3").arg(part).arg(xml.lineNumber()).arg(xml.errorString())};
}

// An attribute by its local name, whatever prefix its namespace has ("r:id").
QString attribute(const QXmlStreamReader& xml, QStringView name) {
    // The first attribute with that local name wins; a missing one gives an empty string, which
    // callers treat as absent, or as 0 through toInt().
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// The text of the element the reader is on: its <t> pieces joined, the phonetic guide (<rPh>)
// left out; the reader ends on the element's end.
QString textOf(QXmlStreamReader& xml) {
    // The element's own name is kept so the loop stops at its end, not at the end of a nested <t>
    // or <r>.
    const QString element = xml.name().toString();
    QString text;
    // A depth count rather than a flag, so a <t> is skipped while any <rPh> is open, nested or
    // not.
    int phonetic = 0;
    // Also stops on a reader error; the caller's check() reports it.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return text;
}

// A worksheet as the workbook lists it: its name and its part in the package.
struct SheetPart {
    QString name;
    QString part;
};

// What the workbook part and its relationships give: the sheets in workbook order, the shared
// strings and styles parts (empty when none is named) and whether serial dates count from 1904.
struct Workbook {
    QList<SheetPart> sheets;
    QString stringsPart;
    QString stylesPart;
    bool from1904 = false;
};

// A relationship's target as a path inside the package: relative to xl/, or absolute.
QString packagePath(const QString& target) {
    // For example "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml"
    // gives "xl/styles.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

Workbook workbookOf(const QByteArray& workbook, const QByteArray& relations) {
    Workbook book;
    QList<std::pair<QString, QString>> sheetIds; // each sheet's name and relationship, in order
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"workbookPr") {
            const QString value = attribute(xml, u"date1904");
            // Only "1" and "true" turn it on; an absent or other value keeps the 1900 count.
            book.from1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet") {
            // attribute() matches the local name, so this reads r:id; sheetId is a different name
            // and does not match.
            sheetIds.append({attribute(xml, u"name"), attribute(xml, u"id")});
        }
    }
    check(xml, WorkbookPart);
    QHash<QString, QString> targets;
    QXmlStreamReader rels(relations);
    while (!rels.atEnd()) {
        if (rels.readNext() != QXmlStreamReader::StartElement || rels.name() != u"Relationship")
            continue;
        const QString type = attribute(rels, u"Type");
        const QString target = packagePath(attribute(rels, u"Target"));
        // Relationship types are URIs, matched by their last segment; the shared strings and
        // styles parts are taken out here, and every other relationship is kept by its Id for the
        // sheets to look up.
        if (type.endsWith(QLatin1String("/sharedStrings")))
            book.stringsPart = target;
        else if (type.endsWith(QLatin1String("/styles")))
            book.stylesPart = target;
        else
            targets.insert(attribute(rels, u"Id"), target);
    }
    check(rels, WorkbookRelations);
    // Keeps the workbook's order; a sheet with no id, or one no relationship names, is dropped
    // rather than failing, and only a workbook left with no sheet at all is refused.
    for (const auto& [name, id] : sheetIds)
        if (!id.isEmpty() && targets.contains(id))
            book.sheets.append({name, targets.value(id)});
    if (book.sheets.isEmpty())
        throw BadPart{QStringLiteral("工作簿里没有工作表")};
    return book;
}

QStringList sharedStrings(const QByteArray& part, const QString& name) {
    QStringList strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << textOf(xml);
    check(xml, name);
    return strings;
}

// Whether each cell style (the s of a cell) shows its number as a date.
QList<bool> dateStyles(const QByteArray& part, const QString& name) {
    // Custom format codes by numFmtId, gathered as they appear; an xf looks up only codes met
    // before it, and an id with no custom code reaches isDateFormat with an empty code.
    QHash<int, QString> codes;
    // Indexed by position among the xf entries of cellXfs, which is the number a cell's s
    // attribute gives.
    QList<bool> dated;
    // xf entries also appear under cellStyleXfs; this flag keeps those out of the index.
    bool inCellStyles = false;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt")
                codes.insert(attribute(xml, u"numFmtId").toInt(), attribute(xml, u"formatCode"));
            else if (xml.name() == u"cellXfs")
                inCellStyles = true;
            else if (xml.name() == u"xf" && inCellStyles) {
                const int id = attribute(xml, u"numFmtId").toInt();
                dated << CellNumbers::isDateFormat(id, codes.value(id));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellStyles = false;
        }
    }
    check(xml, name);
    return dated;
}

// "B12" as 0-based row 11 and column 1; false for a reference that is none.
bool cellReference(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    int c = 0;
    // Only ASCII letters count, in either case; the running value is checked against
    // SheetGrid::MaxColumns at each letter, so a long run of letters fails before it can overflow.
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters read as base 26 with A as 1: "AB" gives 1*26+2 = 28, column 27.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > SheetGrid::MaxColumns)
            return false;
        ++i;
    }
    bool ok = false;
    const int r = ref.sliced(i).toInt(&ok);
    // No letters, no number after them, or a row of 0 or less is not a reference: "12", "B" and
    // "B0" all fail.
    if (i == 0 || !ok || r < 1)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

QList<QStringList> sheetCells(const QByteArray& part, const QString& name, const QStringList& strings,
                              const QList<bool>& dated, bool from1904) {
    SheetGrid grid;
    QXmlStreamReader xml(part);
    // Both start at -1, so a first <row> with no r lands on row 0 and a first <c> with no r lands
    // on column 0.
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const QString r = attribute(xml, u"r");
            // A row without r follows the previous one; one with r jumps to it (r="5" gives row
            // 4), and the rows skipped get no cells.
            row = r.isEmpty() ? row + 1 : r.toInt() - 1;
            // Each row restarts the column count, so a cell without r takes the column after the
            // last cell seen in the same row.
            column = -1;
            continue;
        }
        if (xml.name() != u"c")
            continue;
        if (const QString ref = attribute(xml, u"r"); ref.isEmpty()) {
            ++column;
        } else if (int r = 0; !cellReference(ref, r, column) || r != row) {
            throw BadPart{QStringLiteral("“%1”里的单元格位置“%2”不对").arg(name, ref)};
        }
        const QString type = attribute(xml, u"t");
        const int style = attribute(xml, u"s").toInt();
        // An inline string keeps its text in child elements, so it is read whole here and the <v>
        // loop below is not reached.
        if (type == u"inlineStr") {
            grid.set(row, column, textOf(xml));
            continue;
        }
        QString value;
        // Reads the children of <c> up to its end: the last <v> gives the value, and <f> or
        // anything else is skipped.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else
                xml.skipCurrentElement(); // the formula itself
        }
        // A cell with no value, such as one that carries only a style, leaves the grid cell
        // untouched.
        if (value.isEmpty())
            continue;
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            // The index must be a number within the strings read; with no shared strings part the
            // list is empty and every such cell throws.
            if (!ok || index < 0 || index >= strings.size())
                throw BadPart{QStringLiteral("第 %1 行的单元格引用了不存在的字符串").arg(row + 1)};
            grid.set(row, column, strings[index]);
        } else if (type == u"b") {
            grid.set(row, column, value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        } else if (type == u"d") {
            grid.set(row, column, value.replace(u'T', u' ')); // an ISO date and time
        } else if (type == u"str" || type == u"e") {
            grid.set(row, column, value);
        } else {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                throw BadPart{QStringLiteral("第 %1 行的数字“%2”不对").arg(row + 1).arg(value)};
            // Type n, no type or any other type falls here; dated.value() gives false for a style
            // index past the list or with no styles part, so the number is then written as decimal
            // text.
            grid.set(row, column, CellNumbers::text(number, dated.value(style), from1904));
        }
    }
    check(xml, name);
    return grid.rows();
}
} // namespace

QList<Sheet> XlsxCells::read(const QByteArray& file, const QString& named) {
    try {
        // First pass: only the two parts that say where everything else is.
        const auto book =
            ContainerFile::parts(file, ContainerFile::Kind::Zip, {WorkbookPart, WorkbookRelations}, named);
        if (!book.contains(WorkbookPart) || !book.contains(WorkbookRelations))
            throw BadPart{QStringLiteral("不是 Excel 工作簿（.xlsx）")};
        const Workbook workbook = workbookOf(book[WorkbookPart], book[WorkbookRelations]);
        QStringList names;
        for (const SheetPart& sheet : workbook.sheets)
            names << sheet.part;
        if (!workbook.stringsPart.isEmpty())
            names << workbook.stringsPart;
        if (!workbook.stylesPart.isEmpty())
            names << workbook.stylesPart;
        // Second pass: every sheet part together with the strings and styles parts, in one call.
        const auto parts = ContainerFile::parts(file, ContainerFile::Kind::Zip, names, named);
        const QStringList strings = parts.contains(workbook.stringsPart)
                                        ? sharedStrings(parts[workbook.stringsPart], workbook.stringsPart)
                                        : QStringList();
        const QList<bool> dated = parts.contains(workbook.stylesPart)
                                      ? dateStyles(parts[workbook.stylesPart], workbook.stylesPart)
                                      : QList<bool>();
        QList<Sheet> sheets;
        for (const SheetPart& sheet : workbook.sheets) {
            // A sheet named by the relationships but absent from the package stops the whole read;
            // no partial list is returned.
            if (!parts.contains(sheet.part))
                throw BadPart{QStringLiteral("缺少工作表“%1”").arg(sheet.part)};
            sheets << Sheet{sheet.name,
                            sheetCells(parts[sheet.part], sheet.part, strings, dated, workbook.from1904)};
        }
        return sheets;
    } catch (const BadPart& bad) {
        throw SheetError(QStringLiteral("%1 无法读取：%2").arg(named, bad.reason));
    } catch (const SheetError& e) {
        // A SheetError that already names the file is passed on unchanged; any other gets the same
        // prefix as a BadPart.
        if (e.message().contains(named))
            throw;
        throw SheetError(QStringLiteral("%1 无法读取：%2").arg(named, e.message()));
    }
}
