// Fingers on SDL for the touch edition.
//
// SDL makes mouse events of the first finger by itself. Once the game window
// is registered for touch those are dropped as they arrive (SDL's pointer
// position still follows the finger) and the finger is delivered twice,
// both from here: as touch points (WM_TOUCH) and as pointer messages marked
// MK_FROM_TOUCH, so that the menus work with a finger as with a mouse. The
// mark lets the game's touch handling treat one tap as one action: a tap the
// game has already taken as a touch (a skip, a confirmation) does not click
// the next screen through its pointer messages as well.
#include <SDL.h>

#include <vector>

#include "platform/common/event_queue.h"
#include "platform/common/touch_batches.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_display.h"
#include "platform/touch_points.h"

namespace plat {
namespace {
bool registered = false;
std::vector<TouchInput> batch;
bool pointerFingerDown = false;
SDL_FingerID pointerFinger = 0;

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

// Where the finger is, in hundredths of a pixel of the game picture. SDL
// gives fingers as fractions of the window; the picture sits in the window
// scaled and perhaps between black bars, so the window point goes through the
// same mapping as the mouse. The game only ever uses whole pixels of it.
void FingerPosition(const SDL_TouchFingerEvent& e, int32_t* x, int32_t* y) {
  int w = 640, h = 480;
  if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) SDL_GetWindowSize(window, &w, &h);
  int frameX = 0, frameY = 0;
  WindowToFrame(static_cast<int>(e.x * static_cast<float>(w)), static_cast<int>(e.y * static_cast<float>(h)), &frameX,
                &frameY);
  // A finger on a bar counts as on the nearest edge of the picture.
  *x = SDL_clamp(frameX, 0, 639) * 100;
  *y = SDL_clamp(frameY, 0, 479) * 100;
}

// Fingers that SDL queued one after another form one batch.
bool MoreFingersQueued() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
  return next.type == SDL_FINGERDOWN || next.type == SDL_FINGERMOTION || next.type == SDL_FINGERUP;
}

void PostPointer(const SDL_TouchFingerEvent& e, int32_t x100, int32_t y100) {
  LPARAM where = MakeMouseLParam(x100 / 100, y100 / 100);
  if (e.type == SDL_FINGERDOWN) {
    if (pointerFingerDown) return;
    pointerFingerDown = true;
    pointerFinger = e.fingerId;
    Post(Message{WM_SETCURSOR, 0, HTCLIENT | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16)});
    Post(Message{WM_MOUSEMOVE, MK_FROM_TOUCH, where});
    NoteKey(VK_LBUTTON, true);
    Post(Message{WM_LBUTTONDOWN, MK_FROM_TOUCH | MK_LBUTTON, where});
    return;
  }
  if (!pointerFingerDown || e.fingerId != pointerFinger) return;
  if (e.type == SDL_FINGERMOTION) {
    Post(Message{WM_MOUSEMOVE, MK_FROM_TOUCH | MK_LBUTTON, where});
  } else {
    pointerFingerDown = false;
    NoteKey(VK_LBUTTON, false);
    Post(Message{WM_LBUTTONUP, MK_FROM_TOUCH, where});
  }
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

void TranslateFinger(const SDL_TouchFingerEvent& e) {
  if (!registered) return;  // the standard edition takes SDL's mouse events from fingers as they come
  TouchInput point;
  FingerPosition(e, &point.x, &point.y);
  point.id = static_cast<uint32_t>(e.fingerId);
  point.flags = e.type == SDL_FINGERDOWN ? TOUCHEVENTF_DOWN : e.type == SDL_FINGERMOTION ? TOUCHEVENTF_MOVE : TOUCHEVENTF_UP;
  PostPointer(e, point.x, point.y);
  batch.push_back(point);
  if (MoreFingersQueued()) return;
  PostTouchBatch(batch);
  batch.clear();
}

}  // namespace plat
