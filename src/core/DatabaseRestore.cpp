#include "core/DatabaseRestore.h"

#include "core/CopyCheck.h"
#include "core/DatabaseBackup.h"
#include "core/HeldDatabase.h"
#include "core/MaintenanceError.h"
#include "core/ReplacementFile.h"
#include "data/Database.h"
#include "data/SchemaConformity.h"
#include "io/LiveDatabaseFiles.h"
#include "io/ScratchFile.h"
#include "io/WriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString WalSuffix = QStringLiteral("-wal");
const QString ShmSuffix = QStringLiteral("-shm");
constexpr qint64 CopyChunk = 1 << 20;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The bytes of one file into another, which must exist and is overwritten.
void copyBytes(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw MaintenanceError(QStringLiteral("无法读取文件 %1：%2").arg(native(from), in.errorString()));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw MaintenanceError(QStringLiteral("无法写入文件 %1：%2").arg(native(to), out.errorString()));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(CopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw MaintenanceError(QStringLiteral("无法读取文件 %1：%2").arg(native(from), in.errorString()));
        if (out.write(chunk) != chunk.size())
            throw MaintenanceError(QStringLiteral("无法写入文件 %1：%2").arg(native(to), out.errorString()));
    }
}

// A file's bytes into a new file, renamed into place only when complete.
void copyFile(const QString& from, const QString& to) {
    ReplacementFile copy(to);
    copyBytes(from, copy.path());
    copy.replaceTarget();
}

// "tolm_cvDB-2024-05-01.mdb" beside "tolm_cvDB.mdb", numbered when the day already has one.
QString datedCopyName(const QString& path, const QDate& today) {
    const QFileInfo file(path);
    const QString stem = file.completeBaseName() + u'-' + today.toString(Qt::ISODate);
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(file.dir().filePath(name)) ||
                    QFileInfo::exists(file.dir().filePath(name + WalSuffix));
         ++n)
        name = QStringLiteral("%1-%2%3").arg(stem, QString::number(n), suffix);
    return file.dir().filePath(name);
}

// What says whether a file changed while it was copied.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? FileStamp{info.size(), info.lastModified()} : FileStamp{};
}

// The backup's bytes into the copy, with what its WAL holds folded in, so the copy is one file
// that stands alone. The backup itself is only read.
void copyBackup(const QString& backup, const QString& copy) {
    const QString wal = backup + WalSuffix;
    const FileStamp backupBefore = stampOf(backup);
    const FileStamp walBefore = stampOf(wal);
    copyBytes(backup, copy);
    if (walBefore.size < 0)
        return;
    const QString copyWal = copy + WalSuffix;
    struct RemovedAfterwards {
        QString path;
        ~RemovedAfterwards() { QFile::remove(path); }
    } copiedWal{copyWal};
    QFile(copyWal).open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    copyBytes(wal, copyWal);
    // A backup and its WAL copied while some program wrote to them need not fit together.
    if (!(stampOf(backup) == backupBefore) || !(stampOf(wal) == walBefore))
        throw MaintenanceError(
            QStringLiteral("备份文件 %1 在复制时被改动，可能正被其他程序使用；请关闭该程序后再恢复")
                .arg(native(backup)));
    try {
        // The engine replays the WAL into the copy as it opens it, and the switch to a rollback
        // journal merges it for good and removes it.
        Database::openExclusive(copy)->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const DbError& e) {
        throw MaintenanceError(QStringLiteral("备份文件 %1 不能恢复：无法合并它的日志文件 %2：%3")
                                   .arg(native(backup), native(wal), QString::fromUtf8(e.what())));
    }
}

// The dated copy of the current file, removed again when the restore fails before the file's own
// journal had to be cleared away.
class KeptCopy {
public:
    ~KeptCopy() {
        if (m_path.isEmpty() || m_final)
            return;
        QFile::remove(m_path);
        QFile::remove(m_path + WalSuffix);
    }
    void made(const QString& path) { m_path = path; }
    void makeFinal() { m_final = true; }
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_final = false;
};

// A current file that this program cannot open is kept as its bytes, with its WAL beside the
// copy, and its WAL cleared away so it is not replayed into the restored file.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& path)
        : m_path(path) {}

    void keepAs(const QString& copy) const {
        copyFile(m_path, copy);
        if (QFileInfo::exists(m_path + WalSuffix))
            copyFile(m_path + WalSuffix, copy + WalSuffix);
    }

    // True when something had to be removed.
    bool clearJournal() const {
        bool removed = false;
        for (const QString& suffix : {WalSuffix, ShmSuffix}) {
            const QString journal = m_path + suffix;
            if (!QFileInfo::exists(journal))
                continue;
            if (!QFile::remove(journal))
                throw MaintenanceError(QStringLiteral("无法删除日志文件 %1").arg(native(journal)));
            removed = true;
        }
        return removed;
    }

private:
    QString m_path;
};

void checkBackup(const QString& backup, const QString& copy) {
    try {
        checkCopy(copy);
        // A backup is restored as the program made it: nothing that runs by itself, nothing extra.
        const QStringList strange = SchemaConformity::differences(*Database::openReadOnly(copy));
        if (!strange.isEmpty())
            throw MaintenanceError(
                QStringLiteral("结构与本程序的不同：%1").arg(strange.join(QStringLiteral("；"))));
    } catch (const MaintenanceError& e) {
        // The copy's temporary name means nothing to the person; the backup's does.
        throw MaintenanceError(QStringLiteral("备份文件 %1 不能恢复：%2")
                                   .arg(native(backup), e.message().replace(copy, backup)));
    }
}

} // namespace

QString restoreDatabase(const QString& backup, const QString& path, const QDate& today,
                        const StepProbe& probe) {
    if (!QFileInfo(backup).isFile())
        throw MaintenanceError(QStringLiteral("备份文件不存在：%1").arg(native(backup)));
    if (LiveDatabaseFiles::belongsTo(backup, path))
        throw MaintenanceError(QStringLiteral("备份文件就是数据库文件本身：%1").arg(native(path)));
    try {
        reach(probe, MaintenanceStep::Stage);
        const ScratchFile restored(path);
        reach(probe, MaintenanceStep::Copy);
        copyBackup(backup, restored.path());
        reach(probe, MaintenanceStep::Check);
        checkBackup(backup, restored.path());

        KeptCopy kept;
        if (QFileInfo::exists(path)) {
            reach(probe, MaintenanceStep::Lock);
            std::unique_ptr<Database> held;
            try {
                held = holdDatabase(path);
            } catch (const DbOpenError&) {
                // Restoring is how a damaged file is replaced; it is kept as it is.
            }
            reach(probe, MaintenanceStep::Keep);
            kept.made(datedCopyName(path, today));
            if (held) {
                backupDatabase(*held, kept.path());
                reach(probe, MaintenanceStep::Replace);
                // Page by page into the held file: whoever opens it meanwhile waits, then finds
                // the restored database, and writes nothing into a file about to be replaced.
                held->replaceContentsWith(restored.path());
                kept.makeFinal();
                return kept.path();
            }
            const UnreadableFile current(path);
            current.keepAs(kept.path());
            reach(probe, MaintenanceStep::Release);
            if (current.clearJournal())
                kept.makeFinal(); // the WAL now lives only beside the copy
        }
        reach(probe, MaintenanceStep::Replace);
        // No file, or one that no longer opens: nobody can be writing to it.
        copyFile(restored.path(), path);
        kept.makeFinal();
        return kept.path();
    } catch (const DbError& e) {
        throw MaintenanceError(QString::fromUtf8(e.what()));
    } catch (const WriteFailure& e) {
        throw MaintenanceError(QStringLiteral("无法写入文件 %1：%2").arg(native(path), e.reason()));
    }
}
