// Opening and closing the game window.
#include "app/window.h"

#include "input/pad.h"
#include "platform/platform.h"

namespace {
bool exists = false;
}

int CreateMainWindow(const char* title, int x, int y, bool fullScreen) {
  DestroyMainWindow();
  // On a screen wider than the picture a framed window with a caption and a
  // minimise box; else a borderless window over the whole screen. The
  // platform sizes the frame round the client area itself.
  const bool framed = plat::ScreenWidth() > 640 && !fullScreen;
  if (!plat::OpenWindow(title, x, y, 640, 480, framed)) return -1;
  exists = true;
  // Joystick capture: the pad module opens the pads there are and captures
  // a joystick when one is plugged in.
  RecheckJoystick();
  return 0;
}

void DestroyMainWindow() {
  if (exists) plat::CloseWindow();
  exists = false;
}
