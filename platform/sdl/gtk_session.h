// GTK set up once, on demand, for the dialogs.
#pragma once

namespace plat {
// True when GTK could open the display.
bool GtkAvailable();
// Lets GTK finish drawing and removing a closed dialog.
void FlushGtkEvents();
}  // namespace plat
