// The program's main window with everything behind it: the data module, the report components,
// the context child windows get, and the navigation wired. The program and the benchmark's
// start-up both make it, so both start exactly the same way.
#pragma once

#include "app/ReportComponents.h"
#include "core/ProgramBackups.h"
#include "core/ui/Jmain.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"

class GuardedApplication;
class Platform;
class Prompt;

// The application's name, icon and look, and the prompt its general error display uses.
void prepareApplication(GuardedApplication& app, Prompt& prompt);

class ProgramWindow {
public:
    ProgramWindow(Prompt& prompt, Platform& platform);

    TJmain_frm& main() { return m_main; }
    TJdm& jdm() { return m_jdm; }
    // After the event loop: the copy of the books the program keeps when they changed.
    void ending();

private:
    TJdm m_jdm;
    ReportComponents m_reports;
    ProgramBackups m_backups;
    AppContext m_context;
    TJmain_frm m_main;
};
