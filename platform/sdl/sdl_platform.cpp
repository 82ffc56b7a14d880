// The SDL2 backend: clock, window, presentation, events and the machine.
#include <SDL.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/common/event_queue.h"
#include "platform/common/palette_expand.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_keys.h"

namespace plat {
namespace {
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool videoReady = false;

bool InitVideo() {
  if (videoReady) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "korvel: no video: %s\n", SDL_GetError());
    return false;
  }
  videoReady = true;
  return true;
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
      if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) Post(Message{WM_ACTIVATEAPP, 1, 0});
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
    case SDL_MOUSEMOTION:
      Post(Message{WM_SETCURSOR, 0, HTCLIENT | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16)});
      Post(Message{WM_MOUSEMOVE, MouseButtons(), MakeMouseLParam(e.motion.x, e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      LPARAM where = MakeMouseLParam(e.button.x, e.button.y);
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

bool OpenWindow(const char* title, int x, int y, int width, int height, bool framed) {
  if (!InitVideo()) return false;
  CloseWindow();
  uint32_t flags = framed ? 0 : (SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
  window = SDL_CreateWindow(title, x, y, width, height, flags);
  if (!window) return false;
  // No vsync: the game paces itself, and a speed-up key must run frames as
  // fast as the machine allows.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!renderer || !texture) {
    CloseWindow();
    return false;
  }
  SDL_RaiseWindow(window);
  // A shown window is the active one, also where no window manager says so.
  Post(Message{WM_ACTIVATEAPP, 1, 0});
  return true;
}

void CloseWindow() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}


void ReturnFocusToGame() {
  if (!window) return;
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

int ScreenWidth() {
  SDL_DisplayMode mode;
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 640;
  return mode.w;
}

int ScreenHeight() {
  SDL_DisplayMode mode;
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 480;
  return mode.h;
}

// The window manager draws the caption outside the client area we ask for.
int CaptionHeight() { return 0; }

void Present(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette) {
  if (!texture) return;
  void* out = nullptr;
  int outPitch = 0;
  if (SDL_LockTexture(texture, nullptr, &out, &outPitch) != 0) return;
  ExpandFrame(pixels, width, height, pitch, palette, static_cast<uint32_t*>(out), outPitch);
  SDL_UnlockTexture(texture);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

void ShowSystemCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void StopTextInput() { SDL_StopTextInput(); }

void SetWindowIcon(const uint8_t* rgba, int width, int height) {
  if (!window) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void PollEvents() {
  if (!videoReady) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

void WaitEvents() {
  if (!videoReady) {
    SDL_Delay(10);
    return;
  }
  SDL_WaitEventTimeout(nullptr, 100);
  PollEvents();
}

void CursorPos(int* x, int* y) {
  // Over the window the motion events are exact; outside it only the global
  // position tells where the pointer went (the game clamps it to the edge).
  // SDL's global state can lag behind while the pointer is over the window,
  // so it is not asked then.
  if (window && SDL_GetMouseFocus() == window) {
    SDL_GetMouseState(x, y);
    return;
  }
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (window) SDL_GetWindowPosition(window, &wx, &wy);
  *x = gx - wx;
  *y = gy - wy;
}

int16_t AsyncKeyState(int vk) { return ReadAsyncKey(vk); }

uint64_t FreeDiskBytes() {
  struct statvfs st {};
  if (::statvfs(".", &st) != 0) return ~uint64_t{0};
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

std::string ProgramFolder() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  path[n] = 0;
  std::string s(path);
  size_t slash = s.rfind('/');
  return slash == std::string::npos ? "./" : s.substr(0, slash + 1);
}

}  // namespace plat
