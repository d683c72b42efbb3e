// Wires every item of the navigation table to what it opens: a child window, a dialog or a
// maintenance step.
#pragma once

struct AppContext;
class TJmain_frm;

void connectNavigation(TJmain_frm& main, AppContext& context);
