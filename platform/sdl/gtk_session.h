// GTK set up once, on demand, for the dialogs.
#pragma once

namespace plat {
// True when GTK could open the display.
bool GtkAvailable();
// Lets GTK finish drawing and removing a closed dialog.
void FlushGtkEvents();
// Gives the keyboard back to the game window once a dialog has closed; where
// no window manager does it, the game would otherwise stay in the background.
void ReturnFocusToGame();
}  // namespace plat
