#include "core/DatabaseCompaction.h"

#include "core/CopyCheck.h"
#include "core/HeldDatabase.h"
#include "core/MaintenanceError.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "io/ScratchFile.h"
#include "io/WriteFailure.h"

#include <QDir>

void compactDatabase(const QString& path, const StepProbe& probe) {
    try {
        reach(probe, MaintenanceStep::Lock);
        // Held from the copy to the end, so no write can slip in between.
        std::unique_ptr<Database> held = holdDatabase(path);
        reach(probe, MaintenanceStep::Stage);
        const ScratchFile compacted(path);
        reach(probe, MaintenanceStep::Copy);
        held->compactInto(compacted.path());
        reach(probe, MaintenanceStep::Check);
        checkCopy(compacted.path(), DatabaseContents::rowCounts(*held));
        reach(probe, MaintenanceStep::Replace);
        held->replaceContentsWith(compacted.path());
    } catch (const DbError& e) {
        throw MaintenanceError(QString::fromUtf8(e.what()));
    } catch (const WriteFailure& e) {
        throw MaintenanceError(
            QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), e.reason()));
    }
}
