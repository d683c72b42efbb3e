/*
 * Builds the message the user sees for a failed export and keeps the target file name beside it.
 */
#include "export/ExportError.h"

#include <QDir>

namespace {

// "系统提示：无法写入文件 D:\账目\收款.xls！" and, on a second line, the reason.
QString exportErrorMessage(const QString& fileName, const QString& reason) {
    QString message = QStringLiteral("系统提示：无法写入文件 %1！").arg(QDir::toNativeSeparators(fileName));
    // An empty reason leaves the message as the single line that names the file.
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

} // namespace

ExportError::ExportError(const QString& fileName, const QString& reason)
    : TesvorError(exportErrorMessage(fileName, reason))
    , m_fileName(fileName) {}
