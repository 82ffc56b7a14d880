// The game window in the browser: the frame is put 1:1 on a 640 x 480 canvas
// of its own, one copy through the palette and one putImageData, and the page
// shows it on SDL's canvas (page/korvel_page.js), scaled up by whole pixels
// and, for the sharp fit, smoothly down to fill the page.
// Full screen belongs to the page too: Alt+Enter, F11 and its button are taken
// there and never reach the game, as the desktop window keeps them for itself.
#include <SDL.h>
#include <emscripten.h>

#include <vector>

#include "platform/common/event_queue.h"
#include "platform/common/frame_layout.h"
#include "platform/common/palette_expand.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"
#include "platform/web/web_page.h"
#include "platform/web/web_turns.h"

namespace plat {
namespace {
SDL_Window* window = nullptr;
// The frame as RGBA bytes, the layout a canvas takes.
std::vector<uint32_t> canvasPixels;
bool videoReady = false;
DisplayChoice choice;

// Frames run back to back while a speed-up key is held; the page must still
// get a turn now and then to deliver the key's release and show the frames.
constexpr uint32_t LONGEST_TURN_MS = 30;
uint32_t lastTurn = 0;

// clang-format off
EM_JS(int, PageIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, PutFrame, (const uint32_t* rgba, int width, int height), {
  if (!Module.korvelFrameCanvas) {
    const frame = document.createElement('canvas');
    frame.width = width;
    frame.height = height;
    Module.korvelFrameCanvas = frame;
    Module.korvelFrameContext = frame.getContext('2d', {alpha: false});
  }
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  Module.korvelFrameContext.putImageData(new ImageData(bytes, width, height), 0, 0);
  Module.korvelFrames = (Module.korvelFrames || 0) + 1;
  if (Module.korvelPage && Module.korvelPage.showFrame) {
    Module.korvelPage.showFrame(Module.korvelFrameCanvas);
  } else {
    Module.canvas.getContext('2d', {alpha: false}).drawImage(Module.korvelFrameCanvas, 0, 0);
  }
});
EM_JS(int, PageHoldsRightButton, (), { return Module.korvelPage && Module.korvelPage.rightButtonHeld ? 1 : 0; });
EM_JS(void, OfferCommandsOnPage, (int offered), {
  if (Module.korvelPage && Module.korvelPage.offerWarCommands) Module.korvelPage.offerWarCommands(offered !== 0);
});
// clang-format on
}  // namespace

bool InitVideo() {
  if (videoReady) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    emscripten_log(EM_LOG_ERROR, "korvel: no video: %s", SDL_GetError());
    return false;
  }
  videoReady = true;
  return true;
}

bool VideoReady() { return videoReady; }
SDL_Window* GameWindow() { return window; }

// The page asks for full screen on the player's key or click (browsers grant
// it only then); a choice remembered from an earlier visit cannot be.
void SetDisplayChoice(const DisplayChoice& c) { choice = c; }

DisplayChoice CurrentDisplayChoice() {
  DisplayChoice now = choice;
  if (window) now.fullScreen = PageIsFullScreen() != 0;
  return now;
}

bool OpenWindow(const char* title, int, int, int width, int height, bool) {
  if (!InitVideo()) return false;
  CloseWindow();
  window = SDL_CreateWindow(title, 0, 0, width, height, 0);
  if (!window) return false;
  emscripten_set_window_title(title);
  canvasPixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  // An opened window is the active one, unless the page holds the game still.
  if (!PageHoldsGame()) {
    Event opened;
    opened.kind = EVENT_FOCUS_GAINED;
    PostEvent(opened);
  }
  return true;
}

void CloseWindow() {
  if (window) choice = CurrentDisplayChoice();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  canvasPixels.clear();
}

// The game centres its window on the screen; the page centres the canvas.
int ScreenWidth() { return FRAME_WIDTH; }
int ScreenHeight() { return FRAME_HEIGHT; }
int CaptionHeight() { return 0; }

void Present(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette) {
  if (!window || width != FRAME_WIDTH || height != FRAME_HEIGHT) return;
  ExpandFrame(pixels, width, height, pitch, palette, canvasPixels.data(), width * 4, PixelOrder::RGBA_BYTES);
  PutFrame(canvasPixels.data(), width, height);
  if (SDL_GetTicks() - lastTurn >= LONGEST_TURN_MS && emscripten_has_asyncify()) SleepForBrowser(0);
}

void NoteBrowserTurn() { lastTurn = SDL_GetTicks(); }

void ShowSystemCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void StopTextInput() { SDL_StopTextInput(); }

// The page's icon is its own.
void SetWindowIcon(const uint8_t*, int, int) {}

// The touch edition's page shows its buttons for the war's commands while a
// fight is on.
void OfferWarCommands(bool offered) {
  static int told = -1;
  if (told == static_cast<int>(offered)) return;
  told = offered ? 1 : 0;
  OfferCommandsOnPage(told);
}

// The touch edition's formation button is the right button, held for as long
// as the finger stays on it: SDL's own record of the buttons never has it.
uint8_t DisplayButtonsDown() { return PageHoldsRightButton() ? POINTER_RIGHT_DOWN : 0; }

// The toggle keys never arrive: the page keeps them. While the page holds
// the game still, SDL's word that the window has the focus waits.
bool DisplayTakesEvent(const SDL_Event& e) { return PageTakesWindowEvent(e); }

// SDL already turns page positions into canvas pixels, and the canvas is the
// frame.
void WindowToFrame(int x, int y, int* frameX, int* frameY) {
  *frameX = x;
  *frameY = y;
}

bool WindowPointOverFrame(int x, int y) { return x >= 0 && y >= 0 && x < FRAME_WIDTH && y < FRAME_HEIGHT; }

void CursorPos(int* x, int* y) {
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  WindowToFrame(wx, wy, x, y);
}

}  // namespace plat
