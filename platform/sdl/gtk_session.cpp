// GTK set up once, on demand, for the message boxes and the options dialog.
#include "platform/sdl/gtk_session.h"

#include <gtk/gtk.h>

namespace plat {
namespace {
int gtkState = 0;  // 0 untried, 1 ready, -1 no display
}

bool GtkAvailable() {
  if (gtkState == 0) gtkState = gtk_init_check(nullptr, nullptr) ? 1 : -1;
  return gtkState == 1;
}

void FlushGtkEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace plat
