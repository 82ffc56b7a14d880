// CWind and CWindMain: the game window's message handling.
#include "app/window.h"

#include "engine/key_bindings.h"
#include "services/message_loop.h"
#include "services/replay.h"
#include "engine/tick.h"
#include "gfx/framebuffer.h"
#include "input/pad.h"
#include "input/touch.h"
#include "platform/platform.h"

CWindMain MainWindow;

LRESULT StaticWindowProcedure(const Message& m) {
  if (!MainWindow.Exists() && m.message != WM_QUIT) return DefWindowProcedure(m);
  return MainWindow.WindowProc(m);
}

// --- CWind ------------------------------------------------------------------

CWind::~CWind() { CWind::Destroy(); }

int CWind::Create(const char* title, int x, int y, int width, int height, uint32_t options) {
  Destroy();
  // A captioned window has a frame; a popup without a caption is borderless.
  bool framed = (options & 0x008) != 0;
  if (options & 0x002) state |= WIND_POPUP;
  if (!plat::OpenWindow(title, x, y, width, height, framed)) return -1;
  exists = true;
  return 0;
}

void CWind::Destroy() {
  if (exists) plat::CloseWindow();
  exists = false;
  state = 0;
}

void CWind::OnLeftButtonDown() { state |= WIND_LEFT_HELD; }

void CWind::OnRightButtonDown() { state |= WIND_RIGHT_HELD; }

void CWind::CaptureTracking(int, int) {
  // The pointer is tracked by the platform for the one window; a redraw keeps
  // the picture fresh while the pointer moves over it.
  if (state & WIND_CAPTURE_TRACKING) Redraw(1);
}

// A button released outside the window sent no button-up; the next move over
// the window tells.
void CWind::RepairMissedButtonUps(WPARAM buttonsDown) {
  if (!(buttonsDown & MK_LBUTTON) && (state & WIND_LEFT_HELD)) OnLeftButtonUp();
  if (!(buttonsDown & MK_RBUTTON) && (state & WIND_RIGHT_HELD)) OnRightButtonUp();
}

LRESULT CWind::DefWindowSetCursor(const Message& m) { return DefWindowProcedure(m); }

LRESULT CWind::WindowProc(const Message& m) {
  switch (m.message) {
    case WM_DESTROY:
      exists = false;
      return DefWindowProcedure(m);
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(m.wParam != 0);
      return DefWindowProcedure(m);
    case WM_SETCURSOR:
      return OnSetCursor(m);
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(m.wParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp(static_cast<int>(m.wParam));
      return 0;
    case WM_MOUSEMOVE:
      RepairMissedButtonUps(m.wParam);
      OnMouseMove(MouseX(m.lParam), MouseY(m.lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown();
      return 0;
    case WM_LBUTTONUP:
      OnLeftButtonUp();
      return 0;
    case WM_RBUTTONDOWN:
      OnRightButtonDown();
      return 0;
    case WM_RBUTTONUP:
      OnRightButtonUp();
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel();
      return 0;
    default:
      return DefWindowProcedure(m);
  }
}

// --- CWindMain --------------------------------------------------------------

CWindMain::CWindMain() = default;

CWindMain::~CWindMain() { Destroy(); }

int CWindMain::CreateMainWindow(const char* title, int x, int y, bool fullScreen) {
  Destroy();
  // On a screen wider than the picture: popup, caption, system menu,
  // minimise box, clip children, a framed window; else a borderless topmost
  // popup. The platform sizes the frame round the client area itself.
  const uint32_t options = plat::ScreenWidth() > 640 && !fullScreen ? 0x0BA : 0x026;
  state |= WIND_CAPTURE_TRACKING;
  if (Create(title, x, y, 640, 480, options) != 0) return -1;
  RegisterWindowProcedure(StaticWindowProcedure);
  // Joystick capture: the pad module opens the pads there are and captures
  // a joystick when one is plugged in.
  RecheckJoystick();
  return 0;
}

void CWindMain::Paint() { GameCanvas.Present(0, 0, 0); }

void CWindMain::Redraw(int) { GameCanvas.PresentToWindow(0, 0, 0); }

void CWindMain::OnKeyDown(int vk) {
  // The press is latched as well as held, so that a tap let go before the
  // next frame still reaches it.
  uint16_t pad = KeypadWordBit(vk);
  if (pad) {
    RawInput.keypadWord |= pad;
    RawInput.keypadTaps |= pad;
  } else {
    RawInput.keyWord |= KeyWordBit(vk);
    RawInput.keyTaps |= KeyWordBit(vk);
  }
}

void CWindMain::OnKeyUp(int vk) {
  RawInput.keypadWord &= static_cast<uint16_t>(~KeypadWordBit(vk));
  RawInput.keyWord &= static_cast<uint16_t>(~KeyWordBit(vk));
}

// The first press since the last snapshot is the one the snapshot reports.
void CWindMain::LatchClick(uint32_t latch, LPARAM where, int32_t* x, int32_t* y) {
  if (RawInput.clicks & latch) return;
  RawInput.clicks |= latch;
  *x = MouseX(where);
  *y = MouseY(where);
}

void CWindMain::RequestClose() {
  mainFlags |= MAIN_CLOSING;
  if (exists) PostWindowMessage(WM_CLOSE, 0, 0);
}

namespace {
// While a replay plays, the keyboard, the mouse and touch do not reach the
// game; Escape ends the replay.
bool TakenByReplay(const Message& m) {
  switch (m.message) {
    case WM_KEYDOWN:
      if (m.wParam == static_cast<WPARAM>(VK_ESCAPE)) StopReplayByPlayer(FrameCount);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_TOUCH:
      return true;
    default:
      return false;
  }
}
}  // namespace

LRESULT CWindMain::WindowProc(const Message& m) {
  if (ReplayPlaying()) {
    if (TakenByReplay(m)) return 0;
    if (m.message == WM_CLOSE && !(mainFlags & MAIN_CLOSING)) StopReplayByPlayer(FrameCount);
  }
  // A pointer message of a tap the game already took as a touch is dropped.
  if (OnTouchMessage(m)) return 0;
  switch (m.message) {
    case WM_DESTROY:
      exists = false;
      PostQuitMessage(0);
      return DefWindowProcedure(m);
    case WM_CLOSE:
      if (exists) {
        plat::CloseWindow();
        exists = false;
        WindowProc(Message{WM_DESTROY, 0, 0});
      }
      return 0;
    case WM_ACTIVATEAPP:
      // A replay's input comes from its recording, where the switch left
      // its own trace.
      if (!ReplayPlaying()) {
        ActivateAppHook(m.wParam != 0);
        ResetRawInput();
      }
      StopVibration();
      if (m.wParam) {
        mainFlags |= MAIN_ACTIVE;
        mainFlags &= ~MAIN_MINIMISED;
        if (exists) PostWindowMessage(WM_PAINT, 0, 0);
      } else {
        mainFlags &= ~MAIN_ACTIVE;
        state &= ~WIND_POINTER_CAPTURED;
      }
      return DefWindowProcedure(m);
    case WM_SETCURSOR:
      // The game draws its own pointer over the client area.
      if ((m.lParam & 0xFFFF) == HTCLIENT && (mainFlags & MAIN_ACTIVE)) {
        plat::ShowSystemCursor(false);
        return 0;
      }
      return OnSetCursor(m);
    case WM_KEYDOWN:
      // The keyboard's auto-repeat is not a new press: a key the game has
      // cleared (one restock per press, a popup closed by Enter) stays
      // cleared until it is let go and pressed again.
      if (m.lParam & KEY_WAS_DOWN) return 0;
      OnKeyDown(static_cast<int>(m.wParam));
      return 0;
    case WM_SYSKEYDOWN:
      ResetRawInput();
      if (m.wParam == static_cast<WPARAM>(VK_F4)) return 0;  // Alt+F4 does not close the game
      return DefWindowProcedure(m);
    case WM_SYSCOMMAND:
      if ((m.wParam & 0xFFF0) == SC_MINIMIZE) mainFlags |= MAIN_MINIMISED;
      return DefWindowProcedure(m);
    case WM_MOUSEMOVE:
      RepairMissedButtonUps(m.wParam);
      return 0;
    case WM_LBUTTONDOWN:
      LatchClick(CLICK_LEFT, m.lParam, &RawInput.leftClickX, &RawInput.leftClickY);
      OnLeftButtonDown();
      return 0;
    case WM_LBUTTONUP:
      OnLeftButtonUp();
      state |= WIND_LEFT_RELEASED;
      return 0;
    case WM_RBUTTONDOWN:
      LatchClick(CLICK_RIGHT, m.lParam, &RawInput.rightClickX, &RawInput.rightClickY);
      OnRightButtonDown();
      return 0;
    case WM_RBUTTONUP:
      OnRightButtonUp();
      return 0;
    case WM_DEVICECHANGE:
      RecheckJoystick();
      return DefWindowProcedure(m);
    default:
      // Painting, key-ups and the mouse are handled as every window
      // handles them.
      return CWind::WindowProc(m);
  }
}
