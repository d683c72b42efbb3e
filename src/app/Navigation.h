// Wires the main window's navigation items to the windows and actions that exist.
#pragma once

class Platform;
class Prompt;
class TJdm;
class TJmain_frm;

void connectNavigation(TJmain_frm& main, TJdm& jdm, Prompt& prompt, Platform& platform);
