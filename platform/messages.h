// Window messages and virtual-key codes as the game's window procedure knows them.
// The platform layer turns its own events into these, so the procedure can stay
// exactly as the game was designed around them.
#pragma once
#include <cstdint>

using WPARAM = uint64_t;
using LPARAM = int64_t;
using LRESULT = int64_t;

struct Message {
  uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

enum : uint32_t {
  WM_DESTROY = 0x0002,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCOMMAND = 0x0112,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MOUSEWHEEL = 0x020A,
  WM_DEVICECHANGE = 0x0219,
  WM_TOUCH = 0x0240,  // kept for the touch edition's handler, still to come
};

// WM_SYSCOMMAND codes, hit-test codes, mouse-key flags.
enum : uint32_t {
  SC_MINIMIZE = 0xF020,
  SC_CLOSE = 0xF060,
  HTNOWHERE = 0,
  HTCLIENT = 1,
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  // Our own mark on pointer messages the platform made from a finger on a
  // touch screen, so that the touch handling can tell them from the mouse's.
  MK_FROM_TOUCH = 0x8000,
};

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,
  VK_NUMPAD1 = 0x61,
  VK_NUMPAD2 = 0x62,
  VK_NUMPAD3 = 0x63,
  VK_NUMPAD4 = 0x64,
  VK_NUMPAD5 = 0x65,
  VK_NUMPAD6 = 0x66,
  VK_NUMPAD7 = 0x67,
  VK_NUMPAD8 = 0x68,
  VK_NUMPAD9 = 0x69,
  VK_F1 = 0x70,
  VK_F4 = 0x73,
  VK_F12 = 0x7B,
};

// Message-box types and answers, by the values the game passes and compares.
enum : unsigned {
  MB_OK = 0x00,
  MB_YESNO = 0x01,
  MB_OKCANCEL = 0x02,
  MB_YESNOCANCEL = 0x03,
  MB_ICONSTOP = 0x20,
  MB_ICONQUESTION = 0x40,
  MB_ICONWARNING = 0x80,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// lParam bit 30 of a key-down: the key was already down, so this is the
// keyboard's auto-repeat rather than a new press.
inline constexpr LPARAM KEY_WAS_DOWN = 0x40000000;

inline LPARAM MakeMouseLParam(int x, int y) {
  return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}
inline int MouseX(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
inline int MouseY(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }
