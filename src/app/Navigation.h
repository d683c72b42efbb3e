// Wires the main window's navigation items to the windows that exist.
#pragma once

class Prompt;
class TJdm;
class TJmain_frm;

void connectNavigation(TJmain_frm& main, TJdm& jdm, Prompt& prompt);
