// Pads and a touch screen on the headless platform: a test plugs devices in
// and out, moves their buttons and sticks, puts fingers down, and reads back
// what the game did with the motors.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/pads.h"

namespace headless {

// Plugging or unplugging posts a pads-changed event, as a real machine does;
// the game sees a new device only once it has taken that event in.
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
// One point of a touch screen's report, at a pixel of the game picture.
enum FingerPhase { FINGER_DOWN, FINGER_MOVED, FINGER_UP };
struct FingerPoint {
  int x = 0;
  int y = 0;
  uint32_t finger = 0;
  FingerPhase phase = FINGER_DOWN;
};
// Points the touch screen reports together, in order (once registered).
void TouchBatch(const std::vector<FingerPoint>& points);
// One finger as a touch screen reports it, in a report of its own; the
// machine's pointer follows the first finger down, as a real one's does.
void FingerDown(uint32_t id, int x, int y);
void FingerMove(uint32_t id, int x, int y);
void FingerUp(uint32_t id, int x, int y);

void ResetDevices();
// The machine's pointer and its button following a finger, without an event.
void FollowFinger(int x, int y, bool down);

}  // namespace headless
