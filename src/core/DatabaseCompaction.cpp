#include "core/DatabaseCompaction.h"

#include "core/CopyCheck.h"
#include "core/HeldDatabase.h"
#include "core/MaintenanceError.h"
#include "core/ReplacementFile.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"

void compactDatabase(const QString& path, const StepProbe& probe) {
    try {
        reach(probe, MaintenanceStep::Lock);
        // Held from the copy to the close, so no write can slip in between.
        std::unique_ptr<Database> held = holdDatabase(path);
        reach(probe, MaintenanceStep::Stage);
        ReplacementFile compacted(path);
        reach(probe, MaintenanceStep::Copy);
        held->compactInto(compacted.path());
        reach(probe, MaintenanceStep::Check);
        checkCopy(compacted.path(), DatabaseContents::rowCounts(*held));
        reach(probe, MaintenanceStep::Release);
        releaseDatabase(std::move(held));
        reach(probe, MaintenanceStep::Replace);
        compacted.replaceTarget();
    } catch (const DbError& e) {
        throw MaintenanceError(QString::fromUtf8(e.what()));
    }
}
