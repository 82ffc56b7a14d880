// GTK set up once, on demand, for the message boxes and the options dialog.
#include "platform/sdl/gtk_session.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <stdlib.h>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "platform/sdl/sdl_display.h"

namespace plat {
namespace {
int gtkState = 0;  // 0 untried, 1 ready, -1 no display

// The game window's X11 id, or 0 when it has none (no window yet, or the
// game runs on another window system).
unsigned long GameWindowX11Id() {
  SDL_Window* game = GameWindow();
  if (!game) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(game, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}
}  // namespace

bool GtkAvailable() {
  if (gtkState == 0) {
    // GTK looks for OpenGL when it opens a display whose GL visuals no GTK
    // program has noted yet (on the root window); where the only OpenGL is a
    // software rasteriser that loads LLVM into the game for good, tens of
    // megabytes for two small dialogs that never draw with it. A player's own
    // setting stands.
    setenv("GDK_GL", "disable", 0);
    gtkState = gtk_init_check(nullptr, nullptr) ? 1 : -1;
  }
  return gtkState == 1;
}

void BelongToGame(GtkWidget* dialog) {
#ifdef GDK_WINDOWING_X11
  unsigned long game = GameWindowX11Id();
  GdkDisplay* display = gtk_widget_get_display(dialog);
  if (game != 0 && GDK_IS_X11_DISPLAY(display)) {
    gtk_widget_realize(dialog);
    GdkWindow* owner = gdk_x11_window_foreign_new_for_display(display, game);
    if (owner) {
      gdk_window_set_transient_for(gtk_widget_get_window(dialog), owner);
      // GDK keeps no hold of the owner itself: the dialog does, while it lives.
      g_object_set_data_full(G_OBJECT(dialog), "korvel-game-window", owner, g_object_unref);
      return;
    }
  }
#endif
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
}

void FlushGtkEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace plat
