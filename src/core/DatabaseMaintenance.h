// The main window's "数据备份", "数据压缩" and "数据恢复": the messages, the save dialog, the
// confirmation and the program's end around the backup, the compaction and the restore of the
// database file. Books on a server are backed up into a Tesvor file as well; the other two are the
// file's alone and not offered there.
#pragma once

#include "data/StoreAddress.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>

class Platform;
class Prompt;
class TJdm;

class DatabaseMaintenance {
public:
    DatabaseMaintenance(TJdm& jdm, Prompt& prompt, Platform& platform, StoreAddress store);

    // Copies the open database to a file the person chooses; the program goes on.
    void backup();
    // Compacts the database file after a Yes and ends the program, whether it succeeded or not.
    // closeWindows closes every window that reads the database, so its connection can close.
    void compact(const std::function<void()>& closeWindows);
    // Puts the backup in place of the database after a Yes and ends the program, whether it
    // succeeded or not; the replaced file is kept beside it as a dated copy, which the message names.
    void restore(const QString& backup, const std::function<void()>& closeWindows);

    // The short date followed by "tolm_cvdb.mdb": "2024-5-1tolm_cvdb.mdb". Characters a file name
    // cannot hold, such as the slashes of "2024/5/1", become hyphens.
    static QString presetBackupName(const QDate& day, const QLocale& locale = QLocale());

private:
    bool databaseIsThere();

    TJdm& m_jdm;
    Prompt& m_prompt;
    Platform& m_platform;
    StoreAddress m_store;
};
