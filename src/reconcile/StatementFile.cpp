#include "reconcile/StatementFile.h"

#include "reconcile/CsvCells.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementText.h"

#include <QFile>
#include <QFileInfo>

QList<QStringList> StatementFile::cells(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("txt"))
        throw StatementError(QStringLiteral("对账单文件应为 .csv 文件：%1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StatementError(QStringLiteral("无法读取对账单文件 %1：%2").arg(path, file.errorString()));
    return CsvCells::read(StatementText::decode(file.readAll()));
}
