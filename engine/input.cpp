// Frame pacing against the millisecond clock, and the input snapshot built
// from the window's raw state, the pads and touch.
#include "engine/input.h"

#include "app/message_loop.h"
#include "app/messagebox.h"
#include "app/window.h"
#include "input/pad.h"
#include "input/touch.h"
#include "platform/platform.h"

InputState Input;
uint16_t FrameTime = 50;
uint32_t FrameDue = 0;

namespace {
bool pacingStarted = false;

struct KeyBit {
  int vk;
  uint16_t bit;
};
constexpr KeyBit KEY_TABLE[] = {
    {VK_SHIFT, 0x0001}, {VK_SPACE, 0x0002}, {VK_RETURN, 0x0004},
    {VK_ESCAPE, 0x0008}, {VK_TAB, 0x0010}, {VK_CONTROL, 0x0020},
};
constexpr KeyBit KEYPAD_TABLE[] = {
    {VK_NUMPAD0, 0x0001}, {VK_INSERT, 0x0001}, {VK_NUMPAD1, 0x0002}, {VK_END, 0x0002},
    {VK_NUMPAD2, 0x0004}, {VK_DOWN, 0x0004},   {VK_NUMPAD3, 0x0008}, {VK_NEXT, 0x0008},
    {VK_NUMPAD4, 0x0010}, {VK_LEFT, 0x0010},   {VK_NUMPAD5, 0x0020}, {VK_NUMPAD6, 0x0040},
    {VK_RIGHT, 0x0040},   {VK_NUMPAD7, 0x0080}, {VK_HOME, 0x0080},   {VK_NUMPAD8, 0x0100},
    {VK_UP, 0x0100},      {VK_NUMPAD9, 0x0200}, {VK_PRIOR, 0x0200},
};

template <size_t N>
uint16_t LookUp(const KeyBit (&table)[N], int vk) {
  for (const KeyBit& k : table)
    if (k.vk == vk) return k.bit;
  return 0;
}

// The same skip test the transitions and waits share.
bool SkipRequested() {
  return (Input.keys & (KEY_RIGHT_BUTTON | KEY_ENTER)) || TouchDown || (PadNewlyPressed() & PAD_BUTTON3);
}
}  // namespace

uint16_t KeyWordBit(int vk) { return LookUp(KEY_TABLE, vk); }
uint16_t KeypadWordBit(int vk) { return LookUp(KEYPAD_TABLE, vk); }

void ResetPacing() {
  pacingStarted = false;
  FrameDue = 0;
  FrameTime = 50;
}

int FrameIsDue() {
  if (!pacingStarted) {
    pacingStarted = true;
    FrameDue = plat::TickMs();
  }
  uint32_t now = plat::TickMs();
  if (FrameDue >= now) return 0;
  FrameDue += FrameTime;
  if (FrameDue >= now) return 1;
  // Fallen behind: the missed frames are dropped, the game slows instead.
  while (FrameDue < now) FrameDue += FrameTime;
  return 1;
}

uint32_t MsUntilNextFrame() {
  if ((Input.keys & KEY_SPEED) || (Input.dirs & DIR_PAD0) || !pacingStarted) return 0;
  uint32_t now = plat::TickMs();
  return FrameDue > now ? FrameDue - now : 0;
}

void TakeInputSnapshot() {
  CWindMain& w = MainWindow;
  Input.keys = w.keyWord;
  Input.dirs = w.keypadWord;

  int x = 0, y = 0;
  plat::CursorPos(&x, &y);
  Input.x = x;
  Input.y = y;

  if (w.State() & WIND_LEFT_HELD) Input.keys |= KEY_LEFT_BUTTON;
  if (w.State() & WIND_RIGHT_HELD) Input.keys |= KEY_RIGHT_BUTTON;

  // A missed button-up is repaired by asking the button itself.
  int primary = w.mouseButtonsSwapped ? VK_RBUTTON : VK_LBUTTON;
  if (KeyDown(primary) == 0) Input.keys &= static_cast<uint16_t>(~KEY_LEFT_BUTTON);

  // A click shorter than a frame is seen once, where it was pressed.
  if (w.mainFlags & MAIN_LEFT_CLICK) {
    Input.keys |= KEY_LEFT_BUTTON;
    Input.x = w.leftClickX;
    Input.y = w.leftClickY;
  } else if (w.mainFlags & MAIN_RIGHT_CLICK) {
    Input.keys |= KEY_RIGHT_BUTTON;
    Input.x = w.rightClickX;
    Input.y = w.rightClickY;
  }
  w.mainFlags &= ~(MAIN_LEFT_CLICK | MAIN_RIGHT_CLICK);

  if (Input.x < 0) Input.x = 0;
  if (Input.y < 0) Input.y = 0;
  if (Input.x >= 640) Input.x = 639;
  if (Input.y >= 480) Input.y = 479;

  w.padBits = PollPad();
  if (w.padBits & PAD_UP) Input.dirs |= DIR_UP;
  if (w.padBits & PAD_DOWN) Input.dirs |= DIR_DOWN;
  if (w.padBits & PAD_RIGHT) Input.dirs |= DIR_RIGHT;
  if (w.padBits & PAD_LEFT) Input.dirs |= DIR_LEFT;
  if (w.padBits & PAD_BUTTON4) Input.keys |= KEY_SPEED;

  Input.dirs |= StickToDirs(w.xinput.thumbLX, w.xinput.thumbLY);
}

void ResetInput() {
  MainWindow.ResetRawInput();
  Input.keys = 0;
  Input.dirs = 0;
}

int WaitSkippable(uint32_t ms) {
  uint32_t start = plat::TickMs();
  uint32_t end = start + ms;
  if (end < start) return 0;  // the sum wrapped
  if (plat::TickMs() >= end) return 0;
  do {
    TakeInputSnapshot();
    UpdatePadEdges();
    TickVibration();
    if (SkipRequested()) {
      TouchDown = 0;
      return 0;
    }
    if (PumpMessages() == -1) return -1;
    plat::SleepMs(1);  // nothing to do between polls but wait
  } while (plat::TickMs() < end);
  return 0;
}
