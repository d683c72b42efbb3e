#include "core/ReplacementFile.h"

#include "core/MaintenanceError.h"
#include "io/WriteFailure.h"

#include <QDir>

namespace {
MaintenanceError failure(const QString& target, const WriteFailure& e) {
    return MaintenanceError(
        QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(target), e.reason()));
}
} // namespace

ReplacementFile::ReplacementFile(const QString& target)
    : m_target(target) {
    try {
        m_staged = std::make_unique<FileReplacement>(target);
    } catch (const WriteFailure& e) {
        throw failure(target, e);
    }
}

void ReplacementFile::replaceTarget() {
    try {
        m_staged->commit();
    } catch (const WriteFailure& e) {
        throw failure(m_target, e);
    }
}
