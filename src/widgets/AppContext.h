// What every window is handed instead of a growing list of constructor arguments: the data
// module with the sign-in context, the seams to the person and the machine, the two report
// components (`rep` for lists and reports, `BillRep` for bank forms), and where a window asks for
// a copy of the database before something hard to undo.
#pragma once

class BackupMoments;
class TJdm;
class Prompt;
class Platform;
class ReportComponent;

struct AppContext {
    TJdm& jdm;
    Prompt& prompt;
    Platform& platform;
    ReportComponent& rep;
    ReportComponent& billRep;
    BackupMoments& backups;
};
