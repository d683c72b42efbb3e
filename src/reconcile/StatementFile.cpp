#include "reconcile/StatementFile.h"

#include "reconcile/StatementError.h"
#include "sheets/SheetError.h"
#include "sheets/SheetFile.h"

QList<QStringList> StatementFile::cells(const QString& path) {
    try {
        // A bank's statement stands on the first worksheet; any later ones hold the bank's notes.
        return SheetFile::read(path, QStringLiteral("对账单文件")).constFirst().rows;
    } catch (const SheetError& e) {
        throw StatementError(e.message());
    }
}
