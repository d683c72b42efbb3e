#include "reconcile/StatementFile.h"

#include "reconcile/CsvCells.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementText.h"
#include "reconcile/XlsCells.h"
#include "reconcile/XlsxCells.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QByteArray Ole2Signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray ZipSignature("PK\x03\x04", 4);
} // namespace

QList<QStringList> StatementFile::cells(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("txt") && suffix != QLatin1String("xls") &&
        suffix != QLatin1String("xlsx"))
        throw StatementError(QStringLiteral("对账单文件应为 .xls、.xlsx 或 .csv 文件：%1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StatementError(QStringLiteral("无法读取对账单文件 %1：%2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith(Ole2Signature))
        return XlsCells::read(bytes, path);
    if (bytes.startsWith(ZipSignature))
        return XlsxCells::read(bytes, path);
    if (suffix == QLatin1String("xlsx"))
        throw StatementError(QStringLiteral("对账单文件 %1 不是 Excel 工作簿，文件可能已损坏。").arg(path));
    return CsvCells::read(StatementText::decode(bytes));
}
