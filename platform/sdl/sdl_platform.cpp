// The SDL2 backend: clock and events (the window is in sdl_display.cpp, the
// wait for events in sdl_wait.cpp, the desktop machine in sdl_machine.cpp).
// SDL's events become the game's plain events here and nowhere else.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/common/event_queue.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"

namespace plat {
namespace {
// An event at a window position, as the frame pixel the game sees.
Event At(EventKind kind, int x, int y) {
  Event e;
  e.kind = kind;
  WindowToFrame(x, y, &e.x, &e.y);
  return e;
}

void TranslateKey(const SDL_KeyboardEvent& k) {
  Event e;
  e.key = KeyCodeOf(k.keysym);
  if (e.key == KC_NONE) return;
  e.kind = k.type == SDL_KEYDOWN ? EVENT_KEY_DOWN : EVENT_KEY_UP;
  e.repeat = k.repeat != 0;
  e.alt = (k.keysym.mod & KMOD_ALT) != 0 || e.key == KC_ALT;
  PostEvent(e);
}

void Post(EventKind kind) {
  Event e;
  e.kind = kind;
  PostEvent(e);
}

void TranslateWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(EVENT_FOCUS_GAINED);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(EVENT_FOCUS_LOST);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Post(EVENT_MINIMISED);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_INPUT_FOCUS) Post(EVENT_FOCUS_GAINED);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(EVENT_EXPOSED);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Post(EVENT_CLOSE);
      break;
    default:
      break;
  }
}

void Translate(const SDL_Event& e) {
  if (DisplayTakesEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      Post(EVENT_CLOSE);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_MOUSEMOTION: {
      // The game's pointer covers the frame only; over the bars the system's shows.
      Event moved = At(EVENT_POINTER_MOVED, e.motion.x, e.motion.y);
      moved.overFrame = WindowPointOverFrame(e.motion.x, e.motion.y);
      PostEvent(moved);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      Event b = At(e.type == SDL_MOUSEBUTTONDOWN ? EVENT_BUTTON_DOWN : EVENT_BUTTON_UP, e.button.x, e.button.y);
      b.button = e.button.button == SDL_BUTTON_LEFT ? POINTER_LEFT : POINTER_RIGHT;
      PostEvent(b);
      break;
    }
    default:
      // Pads plugged in or out, and fingers, have their own file.
      TranslateDeviceEvent(e);
      break;
  }
}
}  // namespace

uint32_t TickMs() {
  // SDL counts from its first use in 64 bits; the game's clock wraps at 32.
  return static_cast<uint32_t>(SDL_GetTicks64());
}

int64_t SecondsNow() { return static_cast<int64_t>(std::time(nullptr)); }

void SleepMs(uint32_t ms) { SDL_Delay(ms); }

void PollEvents() {
  if (!VideoReady()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

uint8_t PointerButtonsDown() {
  if (!VideoReady()) return 0;
  // SDL's own record of the buttons, kept from the very events translated
  // above (and, with a touch screen, from the finger it moves the pointer by).
  uint32_t state = SDL_GetMouseState(nullptr, nullptr);
  uint8_t down = 0;
  if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) down |= POINTER_LEFT_DOWN;
  if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) down |= POINTER_RIGHT_DOWN;
  return down | DisplayButtonsDown();
}

}  // namespace plat
