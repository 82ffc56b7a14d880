// Pads and a touch screen on the headless platform: a test plugs devices in
// and out, moves their buttons and sticks, puts fingers down, and reads back
// what the game did with the motors.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/pads.h"
#include "platform/touch_points.h"

namespace headless {

// Plugging or unplugging posts WM_DEVICECHANGE, as a real machine does; the
// game sees a new device only once it has answered that message.
void PlugController();
void UnplugController();
// What the plugged controller reads from now on.
void SetController(const plat::ControllerReading& reading);
void PlugJoystick();
void UnplugJoystick();
void SetJoystick(const plat::JoystickReading& reading);

struct MotorSetting {
  uint32_t clock;
  uint16_t left;
  uint16_t right;
};
// Every motor setting that reached an open controller, oldest first.
const std::vector<MotorSetting>& MotorLog();

// A touch screen that is ready (or not) when the game asks to register.
void SetTouchScreen(bool present);
bool TouchRegistered();
// Delivers one batch of raw points (hundredths of a pixel) as they stand.
void TouchBatch(const std::vector<plat::TouchInput>& points);
// One finger as a touch screen reports it: its point in a batch of its own,
// and for the first finger down the pointer messages the platform makes of it.
void FingerDown(uint32_t id, int x, int y);
void FingerMove(uint32_t id, int x, int y);
void FingerUp(uint32_t id, int x, int y);

void ResetDevices();
// Puts the pointer somewhere without a message, as the platform's pointer
// follows the first finger on its own.
void PlaceCursor(int x, int y);

}  // namespace headless
