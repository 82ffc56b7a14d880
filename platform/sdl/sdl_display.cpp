// The game window: opened at the largest whole multiple of 640 x 480 that fits
// the desktop, resizable, full screen on Alt+Enter or F11. A window shows the
// frame by whole pixels (nearest neighbour), centred between black bars; full
// screen fills the screen's height sharply (scaled up by whole pixels, then
// smoothly down) unless whole multiples were asked for.
//
// A frame reaches the screen one of two ways. With a graphics card, through
// SDL's accelerated renderer: the frame is expanded into a texture and the
// card scales it. Where the only OpenGL is a software rasteriser (Mesa's
// llvmpipe or softpipe, common on machines and virtual machines without a
// card), that same scaling costs several milliseconds of processor a frame,
// so the frame is instead expanded and scaled in one pass straight into the
// window's own pixels, which the window system shows as they are.
#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/common/event_queue.h"
#include "platform/common/frame_layout.h"
#include "platform/common/palette_expand.h"
#include "platform/platform.h"
#include "platform/sdl/gl_probe.h"

namespace plat {
namespace {
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
// The frame at a whole multiple, the sharp fit's step between the frame and
// the screen (made when first needed, for the multiple needed).
SDL_Texture* sharpTexture = nullptr;
int sharpScale = 0;
// True when frames are written into the window's own surface.
bool direct = false;
// The bars of the window's surface need painting (a new or resized surface).
bool barsStale = true;
bool videoReady = false;
DisplayChoice choice;
// The window scale to come back to from full screen.
int windowedScale = 1;
// A toggle key's release is the display's too, not the game's.
SDL_Scancode swallowedKey = SDL_SCANCODE_UNKNOWN;

void PostKind(EventKind kind) {
  Event e;
  e.kind = kind;
  PostEvent(e);
}

// The desktop's usable area (without panels); the whole display when the
// window system does not say.
SDL_Rect UsableArea() {
  SDL_Rect r{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
  if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return r;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) r = SDL_Rect{0, 0, mode.w, mode.h};
  return r;
}

// Room the window manager's frame takes; before the window is mapped it is
// not known, so a title bar's worth is assumed.
void DecorationSize(int* width, int* height) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom > 0) {
    *width = left + right;
    *height = top + bottom;
  } else {
    *width = 0;
    *height = 32;
  }
}

int FittingWindowScale() {
  SDL_Rect usable = UsableArea();
  int dw = 0, dh = 0;
  DecorationSize(&dw, &dh);
  return WindowScaleFor(usable.w, usable.h, dw, dh);
}

// The scale a window opens at: the player's, unless the desktop is too small
// for it.
int ChosenWindowScale() {
  int fitting = FittingWindowScale();
  return choice.scale >= 1 ? std::min(choice.scale, fitting) : fitting;
}

void SizeWindowTo(int scale) {
  windowedScale = scale;
  SDL_SetWindowSize(window, FRAME_WIDTH * scale, FRAME_HEIGHT * scale);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SetFullScreen(bool on) {
  if (!window) return;
  bool wasFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (on) {
    if (!wasFull) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      windowedScale = std::max(1, WholeScaleFitting(w, h));
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SizeWindowTo(windowedScale);
  }
  choice.fullScreen = on;
  // The new size is painted from the frame the game keeps.
  PostKind(EVENT_EXPOSED);
}

bool IsToggleKey(const SDL_Keysym& key) {
  bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

// How the frame fits what shows it now: a window keeps whole multiples.
FrameFit ShownFit() { return choice.fullScreen ? choice.fit : FIT_WHOLE; }

// The frame's rectangle in the renderer's pixels, which on a high-density
// screen are finer than window coordinates.
FrameRect CurrentLayout(int* outWidth = nullptr, int* outHeight = nullptr) {
  int w = FRAME_WIDTH, h = FRAME_HEIGHT;
  if (renderer) {
    SDL_GetRendererOutputSize(renderer, &w, &h);
  } else if (window) {
    // The window's surface has the window's own size.
    SDL_GetWindowSize(window, &w, &h);
  }
  if (outWidth) *outWidth = w;
  if (outHeight) *outHeight = h;
  return LayoutFrameFor(w, h, ShownFit());
}

// The window's own pixels, when they are 32-bit ones this file can write.
SDL_Surface* DirectSurface() {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  return s && s->format->BytesPerPixel == 4 ? s : nullptr;
}

// Chooses how frames reach the window (see the top of the file); false when
// neither way works.
bool StartPresenting(int width, int height) {
  GlKind gl = choice.present == PRESENT_AUTO ? ProbeOpenGl() : GL_UNKNOWN;
  if (choice.present == PRESENT_GPU || (choice.present == PRESENT_AUTO && gl != GL_SOFTWARE)) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Where the probe could not run, the renderer is asked itself.
    if (choice.present == PRESENT_AUTO && gl == GL_UNKNOWN && renderer && RendersInSoftware(renderer)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) {
    // Without this SDL would show the window's surface through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    direct = DirectSurface() != nullptr;
    barsStale = true;
    if (direct) return true;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  return renderer && texture;
}

void PresentDirect(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette) {
  SDL_Surface* s = DirectSurface();
  if (!s) return;
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = SDL_MapRGB(s->format, palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
  FrameRect f = LayoutFrameFor(s->w, s->h, ShownFit());
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  auto* out = static_cast<uint32_t*>(s->pixels);
  bool whole = barsStale;
  if (barsStale) {
    FillOutside(out, s->w, s->h, s->pitch, f, SDL_MapRGB(s->format, 0, 0, 0));
    barsStale = false;
  }
  if (ShownFit() == FIT_SHARP && !WholeMultiple(f)) {
    ExpandSharp(pixels, width, height, pitch, colours, out, s->pitch, f, SharpScaleFor(f));
  } else {
    ExpandScaled(pixels, width, height, pitch, colours, out, s->pitch, f);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  // The bars stay as they are; only the frame goes to the screen again.
  SDL_Rect to{f.x, f.y, f.width, f.height};
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    SDL_UpdateWindowSurfaceRects(window, &to, 1);
  }
}

// The frame texture at a whole multiple, smoothed where it is shown: null
// when the renderer cannot draw into a texture (the frame is then shown
// by nearest neighbour).
SDL_Texture* SharpTexture(int scale) {
  if (sharpTexture && sharpScale == scale) return sharpTexture;
  if (sharpTexture) SDL_DestroyTexture(sharpTexture);
  sharpTexture = nullptr;
  sharpScale = scale;
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  sharpTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, FRAME_WIDTH * scale,
                                   FRAME_HEIGHT * scale);
  if (sharpTexture) SDL_SetTextureScaleMode(sharpTexture, SDL_ScaleModeLinear);
  return sharpTexture;
}

void WindowToDrawable(int x, int y, int* dx, int* dy) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  CurrentLayout(&ow, &oh);
  if (ww <= 0 || wh <= 0 || (ww == ow && wh == oh)) {
    *dx = x;
    *dy = y;
    return;
  }
  *dx = static_cast<int>(static_cast<long>(x) * ow / ww);
  *dy = static_cast<int>(static_cast<long>(y) * oh / wh);
}
}  // namespace

bool InitVideo() {
  if (videoReady) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Whole pixels: the frame is pixel art.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "korvel: no video: %s\n", SDL_GetError());
    return false;
  }
  videoReady = true;
  return true;
}

bool VideoReady() { return videoReady; }
SDL_Window* GameWindow() { return window; }

void SetDisplayChoice(const DisplayChoice& c) {
  choice = c;
  if (!window) return;
  if (c.fullScreen) {
    SetFullScreen(true);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SizeWindowTo(ChosenWindowScale());
  }
}

DisplayChoice CurrentDisplayChoice() {
  DisplayChoice now = choice;
  if (window && !now.fullScreen) {
    // A window the player resized keeps the whole scale it shows.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    now.scale = std::max(1, WholeScaleFitting(w, h));
  } else if (window) {
    now.scale = windowedScale;
  }
  return now;
}

bool OpenWindow(const char* title, int x, int y, int width, int height, bool framed) {
  if (!InitVideo()) return false;
  CloseWindow();
  uint32_t flags = framed ? SDL_WINDOW_RESIZABLE : (SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
  int scale = ChosenWindowScale();
  windowedScale = scale;
  if (scale > 1) {
    // The caller centred a 1x window; a larger one is centred anew.
    x = y = SDL_WINDOWPOS_CENTERED;
  }
  window = SDL_CreateWindow(title, x, y, width * scale, height * scale, flags);
  if (!window) return false;
  SDL_SetWindowMinimumSize(window, width, height);
  // No vsync: the game paces itself, and a speed-up key must run frames as
  // fast as the machine allows.
  if (!StartPresenting(width, height)) {
    CloseWindow();
    return false;
  }
  if (choice.fullScreen) SetFullScreen(true);
  SDL_RaiseWindow(window);
  // A shown window is the active one, also where no window manager says so.
  PostKind(EVENT_FOCUS_GAINED);
  return true;
}

void CloseWindow() {
  if (window) choice = CurrentDisplayChoice();
  if (sharpTexture) SDL_DestroyTexture(sharpTexture);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  sharpTexture = nullptr;
  sharpScale = 0;
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  direct = false;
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
  if (direct) {
    PresentDirect(pixels, width, height, pitch, palette);
    return;
  }
  if (!texture) return;
  void* out = nullptr;
  int outPitch = 0;
  if (SDL_LockTexture(texture, nullptr, &out, &outPitch) != 0) return;
  ExpandFrame(pixels, width, height, pitch, palette, static_cast<uint32_t*>(out), outPitch, PixelOrder::ARGB);
  SDL_UnlockTexture(texture);
  FrameRect f = CurrentLayout();
  SDL_Rect to{f.x, f.y, f.width, f.height};
  // The sharp fit: whole pixels into a larger texture, smoothed down from it.
  SDL_Texture* shown = texture;
  if (ShownFit() == FIT_SHARP && !WholeMultiple(f)) {
    SDL_Texture* sharp = SharpTexture(SharpScaleFor(f));
    if (sharp && SDL_SetRenderTarget(renderer, sharp) == 0) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      shown = sharp;
    }
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, shown, nullptr, &to);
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

// The desktop has keys for every command.
void OfferWarCommands(bool) {}

// Only the mouse holds the desktop's buttons.
uint8_t DisplayButtonsDown() { return 0; }

bool DisplayTakesEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && IsToggleKey(e.key.keysym)) {
    swallowedKey = e.key.keysym.scancode;
    if (!e.key.repeat) SetFullScreen(!choice.fullScreen);
    return true;
  }
  if (e.type == SDL_KEYUP && swallowedKey != SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode == swallowedKey) {
    swallowedKey = SDL_SCANCODE_UNKNOWN;
    return true;
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
    // Whatever covered the window took the bars with it.
    barsStale = true;
    return false;
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // The bars change with the size; the frame is painted again at once.
    barsStale = true;
    PostKind(EVENT_EXPOSED);
    return false;
  }
  return false;
}

void WindowToFrame(int x, int y, int* frameX, int* frameY) {
  int dx = 0, dy = 0;
  WindowToDrawable(x, y, &dx, &dy);
  DrawableToFrame(CurrentLayout(), dx, dy, frameX, frameY);
}

bool WindowPointOverFrame(int x, int y) {
  int dx = 0, dy = 0;
  WindowToDrawable(x, y, &dx, &dy);
  return OverFrame(CurrentLayout(), dx, dy);
}

void CursorPos(int* x, int* y) {
  // Over the window the motion events are exact; outside it only the global
  // position tells where the pointer went (the game clamps it to the edge).
  // SDL's global state can lag behind while the pointer is over the window,
  // so it is not asked then.
  int wx = 0, wy = 0;
  if (window && SDL_GetMouseFocus() == window) {
    SDL_GetMouseState(&wx, &wy);
  } else {
    int gx = 0, gy = 0, px = 0, py = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    if (window) SDL_GetWindowPosition(window, &px, &py);
    wx = gx - px;
    wy = gy - py;
  }
  WindowToFrame(wx, wy, x, y);
}

}  // namespace plat
