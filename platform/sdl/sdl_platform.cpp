// The SDL2 backend: clock and events (the window is in sdl_display.cpp, the
// wait for events in sdl_wait.cpp, the desktop machine in sdl_machine.cpp).
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/common/event_queue.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"

namespace plat {
namespace {
// A window position as the frame pixel the game sees.
LPARAM FrameLParam(int x, int y) {
  int fx = 0, fy = 0;
  WindowToFrame(x, y, &fx, &fy);
  return MakeMouseLParam(fx, fy);
}

WPARAM MouseButtons() {
  uint32_t state = SDL_GetMouseState(nullptr, nullptr);
  WPARAM flags = 0;
  if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) flags |= MK_LBUTTON;
  if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) flags |= MK_RBUTTON;
  return flags;
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  int vk = VirtualKeyOf(e.keysym);
  if (vk == 0) return;
  bool down = e.type == SDL_KEYDOWN;
  NoteKey(vk, down);
  bool alt = (e.keysym.mod & KMOD_ALT) != 0 || vk == VK_MENU;
  uint32_t message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  Post(Message{message, static_cast<WPARAM>(vk), e.repeat ? KEY_WAS_DOWN : 0});
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(Message{WM_ACTIVATEAPP, 1, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(Message{WM_ACTIVATEAPP, 0, 0});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Post(Message{WM_SYSCOMMAND, SC_MINIMIZE, 0});
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_INPUT_FOCUS) Post(Message{WM_ACTIVATEAPP, 1, 0});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(Message{WM_PAINT, 0, 0});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Post(Message{WM_CLOSE, 0, 0});
      break;
    default:
      break;
  }
}

void Translate(const SDL_Event& e) {
  if (DisplayTakesEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      Post(Message{WM_CLOSE, 0, 0});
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
      LPARAM hit = WindowPointOverFrame(e.motion.x, e.motion.y) ? HTCLIENT : HTNOWHERE;
      Post(Message{WM_SETCURSOR, 0, hit | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16)});
      Post(Message{WM_MOUSEMOVE, MouseButtons(), FrameLParam(e.motion.x, e.motion.y)});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      LPARAM where = FrameLParam(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        NoteKey(VK_LBUTTON, down);
        Post(Message{down ? WM_LBUTTONDOWN : WM_LBUTTONUP, MouseButtons(), where});
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        NoteKey(VK_RBUTTON, down);
        Post(Message{down ? WM_RBUTTONDOWN : WM_RBUTTONUP, MouseButtons(), where});
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      Post(Message{WM_MOUSEWHEEL, 0, 0});
      break;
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

int16_t AsyncKeyState(int vk) { return ReadAsyncKey(vk); }

}  // namespace plat
