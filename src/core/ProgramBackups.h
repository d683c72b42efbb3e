// The program's automatic backups: a copy before each operation a window names, and one when the
// program ends after the books changed. A copy that fails is logged each time and shown once, and
// the work goes on.
#pragma once

#include "widgets/BackupMoments.h"

class Prompt;
class TJdm;

class ProgramBackups : public BackupMoments {
public:
    ProgramBackups(TJdm& jdm, Prompt& prompt);
    ~ProgramBackups() override;

    void before(const QString& reason) override;
    // From now on (after sign-in) a change to the books makes the program keep a copy at its end.
    void followChanges();
    // The copy at the program's end, when the books changed since the last copy.
    void atExit();

private:
    void take(const QString& reason);
    void stopFollowing();

    TJdm& m_jdm;
    Prompt& m_prompt;
    int m_listener = 0;
    bool m_changed = false;
    bool m_failureShown = false;
};
