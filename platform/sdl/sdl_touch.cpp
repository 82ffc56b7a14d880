// Fingers on SDL for the touch edition.
//
// SDL makes mouse events of the first finger by itself. Once the game window
// is registered for touch those are dropped as they arrive (SDL's pointer
// position and button still follow the finger) and the fingers come as
// finger events instead: the input floor lets the first finger work the
// menus as a mouse would, and keeps one tap one action.
#include <SDL.h>

#include "platform/common/event_queue.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_display.h"

namespace plat {
namespace {
bool registered = false;
// The place of the next finger among those SDL queued one after another.
int32_t nextPlace = 1;

int SDLCALL DropTouchMouse(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION:
      return e->motion.which == SDL_TOUCH_MOUSEID ? 0 : 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e->button.which == SDL_TOUCH_MOUSEID ? 0 : 1;
    case SDL_MOUSEWHEEL:
      return e->wheel.which == SDL_TOUCH_MOUSEID ? 0 : 1;
    default:
      return 1;
  }
}

// Where the finger is, in pixels of the game picture. SDL gives fingers as
// fractions of the window; the picture sits in the window scaled and perhaps
// between black bars, so the window point goes through the same mapping as
// the mouse. A finger on a bar counts as on the nearest edge of the picture.
void FingerPosition(const SDL_TouchFingerEvent& f, int32_t* x, int32_t* y) {
  int w = 640, h = 480;
  if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
  int frameX = 0, frameY = 0;
  WindowToFrame(static_cast<int>(f.x * static_cast<float>(w)), static_cast<int>(f.y * static_cast<float>(h)), &frameX,
                &frameY);
  *x = SDL_clamp(frameX, 0, 639);
  *y = SDL_clamp(frameY, 0, 479);
}

// Fingers that SDL queued one after another were reported together.
bool MoreFingersQueued() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
  return next.type == SDL_FINGERDOWN || next.type == SDL_FINGERMOTION || next.type == SDL_FINGERUP;
}
}  // namespace

bool RegisterTouchWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !TouchScreenReady()) return false;
  if (!registered) {
    // Setting a filter throws away what SDL has queued; take that in first.
    PollEvents();
    SDL_SetEventFilter(DropTouchMouse, nullptr);
  }
  registered = true;
  return true;
}

void TranslateFinger(const SDL_TouchFingerEvent& f) {
  if (!registered) return;  // the standard edition takes SDL's mouse events from fingers as they come
  Event e;
  e.kind = f.type == SDL_FINGERDOWN ? EVENT_FINGER_DOWN : f.type == SDL_FINGERMOTION ? EVENT_FINGER_MOVED : EVENT_FINGER_UP;
  e.finger = static_cast<uint32_t>(f.fingerId);
  e.place = nextPlace;
  FingerPosition(f, &e.x, &e.y);
  PostEvent(e);
  nextPlace = MoreFingersQueued() ? nextPlace + 1 : 1;
}

}  // namespace plat
