// GTK set up once, on demand, for the dialogs.
#pragma once
#include <gtk/gtk.h>

namespace plat {
// True when GTK could open the display.
bool GtkAvailable();
// Makes a dialog the game window's own, so that the window manager keeps it
// above the window (and a click on the window cannot bury it); before the
// window exists, or where that cannot be said, the dialog is kept above
// every window instead.
void BelongToGame(GtkWidget* dialog);
// Lets GTK finish drawing and removing a closed dialog.
void FlushGtkEvents();
}  // namespace plat
