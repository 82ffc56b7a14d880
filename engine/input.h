// Frame pacing and the per-frame input snapshot.
#pragma once
#include <cstdint>

struct InputState {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t keys = 0;
  uint16_t dirs = 0;
};

enum : uint16_t {
  KEY_SPEED = 0x0001,  // Shift or pad button 4
  KEY_SPACE = 0x0002,
  KEY_ENTER = 0x0004,
  KEY_ESCAPE = 0x0008,
  KEY_TAB = 0x0010,
  KEY_CTRL = 0x0020,
  KEY_LEFT_BUTTON = 0x4000,
  KEY_RIGHT_BUTTON = 0x8000,
};
enum : uint16_t {
  DIR_PAD0 = 0x0001,
  DIR_DOWN = 0x0004,
  DIR_LEFT = 0x0010,
  DIR_RIGHT = 0x0040,
  DIR_UP = 0x0100,
};

extern InputState Input;
extern uint16_t FrameTime;
extern uint32_t FrameDue;

// Key-word and keypad-word bit of a virtual-key code (0 when it has none).
uint16_t KeyWordBit(int vk);
uint16_t KeypadWordBit(int vk);

int FrameIsDue();
// Milliseconds until the next frame may run; 0 when it may run now or a
// speed-up key is held (frames then run back to back).
uint32_t MsUntilNextFrame();
void TakeInputSnapshot();
void ResetInput();
int WaitSkippable(uint32_t ms);
// Forgets the pacing clock (the next FrameIsDue starts it again).
void ResetPacing();
