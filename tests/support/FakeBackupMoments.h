// BackupMoments that records the reasons it was given, in order, and copies nothing.
#pragma once

#include "widgets/BackupMoments.h"

#include <QStringList>

class FakeBackupMoments : public BackupMoments {
public:
    void before(const QString& reason) override { reasons << reason; }

    QStringList reasons;
};
