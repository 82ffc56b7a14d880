// Game pads as the machine offers them: one game controller with the common
// layout (A, B, X, Y, shoulders, triggers, Back, Start, stick presses, D-pad)
// and, when no controller is there, one plain joystick. The game's pad rules
// sit above this; the backend only opens devices, reads them and sets motors.
#pragma once
#include <cstdint>

namespace plat {

// Button masks of a controller reading, the layout the game's pad table is
// written against.
enum : uint16_t {
  PADBTN_DPAD_UP = 0x0001,
  PADBTN_DPAD_DOWN = 0x0002,
  PADBTN_DPAD_LEFT = 0x0004,
  PADBTN_DPAD_RIGHT = 0x0008,
  PADBTN_START = 0x0010,
  PADBTN_BACK = 0x0020,
  PADBTN_LEFT_THUMB = 0x0040,
  PADBTN_RIGHT_THUMB = 0x0080,
  PADBTN_LEFT_SHOULDER = 0x0100,
  PADBTN_RIGHT_SHOULDER = 0x0200,
  PADBTN_A = 0x1000,
  PADBTN_B = 0x2000,
  PADBTN_X = 0x4000,
  PADBTN_Y = 0x8000,
};

struct ControllerReading {
  uint16_t buttons = 0;      // PADBTN_ masks
  uint8_t leftTrigger = 0;   // 0..255
  uint8_t rightTrigger = 0;  // 0..255
  int16_t thumbLX = 0, thumbLY = 0;  // up and right are positive
  int16_t thumbRX = 0, thumbRY = 0;
};

// Reads the first connected controller; false when there is none.
bool ReadController(ControllerReading* out);
// Sets the controller's motors (left: the low-frequency one). They keep
// running at these speeds until the next call; without a controller nothing
// happens.
void SetControllerMotors(uint16_t left, uint16_t right);

struct JoystickReading {
  uint32_t x = 0x7FFF, y = 0x7FFF;  // 0..0xFFFF, centre near 0x7FFF, down is larger y
  uint32_t buttons = 0;             // bit n: button n + 1
};

// Takes hold of the first joystick that is no controller when none is held,
// and lets go of a held one that was unplugged. True while one is held.
bool CaptureJoystick();
// Reads the held joystick; false when none is held or it no longer answers.
bool ReadJoystick(JoystickReading* out);
// Opens controllers plugged in and closes those unplugged since the last
// call; the device-change message asks for it.
void RefreshPads();

}  // namespace plat
