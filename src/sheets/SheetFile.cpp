#include "sheets/SheetFile.h"

#include "sheets/CsvCells.h"
#include "sheets/SheetError.h"
#include "sheets/SheetText.h"
#include "sheets/XlsCells.h"
#include "sheets/XlsxCells.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QByteArray Ole2Signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray ZipSignature("PK\x03\x04", 4);
} // namespace

QList<Sheet> SheetFile::read(const QString& path, const QString& what) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("txt") && suffix != QLatin1String("xls") &&
        suffix != QLatin1String("xlsx"))
        throw SheetError(QStringLiteral("%1应为 .xls、.xlsx 或 .csv 文件：%2").arg(what, path));
    const QString named = what + u' ' + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("无法读取%1：%2").arg(named, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith(Ole2Signature))
        return XlsCells::read(bytes, named);
    if (bytes.startsWith(ZipSignature))
        return XlsxCells::read(bytes, named);
    if (suffix == QLatin1String("xlsx"))
        throw SheetError(QStringLiteral("%1 不是 Excel 工作簿，文件可能已损坏。").arg(named));
    return {Sheet{info.completeBaseName(), CsvCells::read(SheetText::decode(bytes))}};
}
