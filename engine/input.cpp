// Frame pacing against the millisecond clock, and the input snapshot built
// from the window's raw input, the pads and touch.
#include "engine/input.h"

#include "app/util/messagebox.h"
#include "input/pad.h"
#include "input/touch.h"
#include "platform/platform.h"

RawInputState RawInput;
InputState Input;
uint16_t FrameTime = 50;
uint32_t FrameDue = 0;

namespace {
bool pacingStarted = false;
}  // namespace

bool SkipRequested() {
  return (Input.keys & (KEY_RIGHT_BUTTON | KEY_ENTER)) || TouchDown || (PadNewlyPressed() & PAD_BUTTON3);
}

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
  RawInputState& w = RawInput;
  Input.keys = w.keyWord;
  Input.dirs = w.keypadWord;

  int x = 0, y = 0;
  plat::CursorPos(&x, &y);
  Input.x = x;
  Input.y = y;

  if (w.windowState & WIND_LEFT_HELD) Input.keys |= KEY_LEFT_BUTTON;
  if (w.windowState & WIND_RIGHT_HELD) Input.keys |= KEY_RIGHT_BUTTON;

  // A missed button-up is repaired by asking the button itself.
  int primary = w.mouseButtonsSwapped ? VK_RBUTTON : VK_LBUTTON;
  if (KeyDown(primary) == 0) Input.keys &= static_cast<uint16_t>(~KEY_LEFT_BUTTON);

  // A click shorter than a frame is seen once, where it was pressed.
  if (w.clicks & CLICK_LEFT) {
    Input.keys |= KEY_LEFT_BUTTON;
    Input.x = w.leftClickX;
    Input.y = w.leftClickY;
  } else if (w.clicks & CLICK_RIGHT) {
    Input.keys |= KEY_RIGHT_BUTTON;
    Input.x = w.rightClickX;
    Input.y = w.rightClickY;
  }
  w.clicks = 0;

  if (Input.x < 0) Input.x = 0;
  if (Input.y < 0) Input.y = 0;
  if (Input.x >= 640) Input.x = 639;
  if (Input.y >= 480) Input.y = 479;

  uint32_t pad = PollPad();
  if (pad & PAD_UP) Input.dirs |= DIR_UP;
  if (pad & PAD_DOWN) Input.dirs |= DIR_DOWN;
  if (pad & PAD_RIGHT) Input.dirs |= DIR_RIGHT;
  if (pad & PAD_LEFT) Input.dirs |= DIR_LEFT;
  if (pad & PAD_BUTTON4) Input.keys |= KEY_SPEED;

  Input.dirs |= StickToDirs(w.xinput.thumbLX, w.xinput.thumbLY);
}

void ResetRawInput() {
  RawInput.windowState &= ~(WIND_LEFT_HELD | WIND_RIGHT_HELD | WIND_LEFT_RELEASED);
  RawInput.clicks = 0;
  RawInput.keyWord = 0;
  RawInput.keypadWord = 0;
  RawInput.xinput = XInputReading{};
  ResetTouch();
  ResetPad();
  StopVibration();
}

void ResetInput() {
  ResetRawInput();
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
