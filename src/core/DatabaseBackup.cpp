#include "core/DatabaseBackup.h"

#include "core/CopyCheck.h"
#include "core/MaintenanceError.h"
#include "core/ReplacementFile.h"
#include "data/Database.h"
#include "data/StoreCopy.h"

#include <QDir>
#include <QFile>

void backupDatabase(Database& source, const QString& target, const StepProbe& probe) {
    reach(probe, MaintenanceStep::Stage);
    ReplacementFile copy(target);
    reach(probe, MaintenanceStep::Copy);
    try {
        if (!source.onServer())
            source.copyInto(copy.path());
        else {
            // The copy makes its own file under the staged name.
            QFile::remove(copy.path());
            StoreCopy::intoNewFile(source, copy.path());
        }
    } catch (const TesvorError& e) {
        throw MaintenanceError(QStringLiteral("无法写入文件 %1：%2")
                                   .arg(QDir::toNativeSeparators(target), QString::fromUtf8(e.what())));
    }
    reach(probe, MaintenanceStep::Check);
    checkCopy(copy.path());
    reach(probe, MaintenanceStep::Replace);
    copy.replaceTarget();
}
