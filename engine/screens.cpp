// ShowScreen and TakeAskedScreen: the one request the frame driver takes.
#include "engine/screens.h"

namespace {
int asked = SCREEN_NONE;
}  // namespace

void ShowScreen(int screen) { asked = screen; }

int TakeAskedScreen() {
  const int screen = asked;
  asked = SCREEN_NONE;
  return screen;
}
