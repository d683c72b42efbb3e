/*
 * Maps formats to their extensions and back, and swaps the extension of a path.
 */
#include "export/SheetFormat.h"

#include <QFileInfo>

QString sheetExtension(SheetFormat format) {
    switch (format) {
    case SheetFormat::Xls:
        return QStringLiteral(".xls");
    case SheetFormat::Xlsx:
        return QStringLiteral(".xlsx");
    case SheetFormat::Csv:
        return QStringLiteral(".csv");
    }
    return {};
}

std::optional<SheetFormat> sheetFormatOfFile(const QString& path) {
    // The suffix is compared lowercased and with its dot, so "Report.XLSX" yields Xlsx; a name
    // with no suffix gives "." and no format.
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    for (const SheetFormat format : {SheetFormat::Xls, SheetFormat::Xlsx, SheetFormat::Csv}) {
        if (suffix == sheetExtension(format))
            return format;
    }
    return std::nullopt;
}

QString withSheetExtension(const QString& path, SheetFormat format) {
    const QString name = QFileInfo(path).fileName();
    const QString folderPart = path.left(path.size() - name.size());
    // Only the last dot counts: "a.tar.gz" becomes "a.tar.xls", and a name without a dot just gets
    // the extension appended.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return folderPart + (dot >= 0 ? name.left(dot) : name) + sheetExtension(format);
}
