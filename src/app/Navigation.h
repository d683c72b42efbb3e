// Wires the main window's navigation items to the windows that exist.
#pragma once

struct AppContext;
class TJmain_frm;

void connectNavigation(TJmain_frm& main, AppContext& context);
