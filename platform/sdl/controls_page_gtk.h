// The controls page on the desktop: a GTK3 dialog above the options dialog.
#pragma once
#include <gtk/gtk.h>

#include "platform/controls_dialog.h"

namespace plat {
// Runs the page modally for parent until OK or Cancel (Esc, the close box).
void RunControlsPage(GtkWindow* parent, const ControlsPage& page);
}
