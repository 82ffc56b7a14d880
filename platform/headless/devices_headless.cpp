// The headless machine's pads and touch screen.
#include <optional>

#include "platform/common/event_queue.h"
#include "platform/common/touch_batches.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {
struct Devices {
  bool controllerPlugged = false;
  bool controllerOpen = false;  // opened by the game's answer to a device change
  plat::ControllerReading controller;
  bool joystickPlugged = false;
  bool joystickCaptured = false;
  plat::JoystickReading joystick;
  std::vector<MotorSetting> motors;
  bool touchScreen = false;
  bool touchRegistered = false;
  std::optional<uint32_t> pointerFinger;
};

Devices& D() {
  static Devices devices;
  return devices;
}

void DeviceChanged() { plat::Post(Message{WM_DEVICECHANGE, 0, 0}); }

void Finger(uint32_t id, int x, int y, uint32_t flags) {
  Devices& d = D();
  if (!d.touchRegistered) return;
  LPARAM where = MakeMouseLParam(x, y);
  if (flags == plat::TOUCHEVENTF_DOWN && !d.pointerFinger) {
    d.pointerFinger = id;
    PlaceCursor(x, y);
    plat::Post(Message{WM_MOUSEMOVE, MK_FROM_TOUCH, where});
    plat::NoteKey(VK_LBUTTON, true);
    plat::Post(Message{WM_LBUTTONDOWN, MK_FROM_TOUCH | MK_LBUTTON, where});
  } else if (d.pointerFinger == id && flags == plat::TOUCHEVENTF_MOVE) {
    PlaceCursor(x, y);
    plat::Post(Message{WM_MOUSEMOVE, MK_FROM_TOUCH | MK_LBUTTON, where});
  } else if (d.pointerFinger == id && flags == plat::TOUCHEVENTF_UP) {
    d.pointerFinger.reset();
    PlaceCursor(x, y);
    plat::NoteKey(VK_LBUTTON, false);
    plat::Post(Message{WM_LBUTTONUP, MK_FROM_TOUCH, where});
  }
  plat::PostTouchBatch({plat::TouchInput{x * 100, y * 100, id, flags}});
}
}  // namespace

void PlugController() {
  D().controllerPlugged = true;
  DeviceChanged();
}
void UnplugController() {
  D().controllerPlugged = false;
  D().controllerOpen = false;
  DeviceChanged();
}
void SetController(const plat::ControllerReading& reading) { D().controller = reading; }
void PlugJoystick() {
  D().joystickPlugged = true;
  DeviceChanged();
}
void UnplugJoystick() {
  D().joystickPlugged = false;
  DeviceChanged();
}
void SetJoystick(const plat::JoystickReading& reading) { D().joystick = reading; }
const std::vector<MotorSetting>& MotorLog() { return D().motors; }

void SetTouchScreen(bool present) { D().touchScreen = present; }
bool TouchRegistered() { return D().touchRegistered; }
void TouchBatch(const std::vector<plat::TouchInput>& points) {
  if (D().touchRegistered) plat::PostTouchBatch(points);
}
void FingerDown(uint32_t id, int x, int y) { Finger(id, x, y, plat::TOUCHEVENTF_DOWN); }
void FingerMove(uint32_t id, int x, int y) { Finger(id, x, y, plat::TOUCHEVENTF_MOVE); }
void FingerUp(uint32_t id, int x, int y) { Finger(id, x, y, plat::TOUCHEVENTF_UP); }

void ResetDevices() {
  D() = Devices{};
  plat::ForgetTouchBatches();
}

}  // namespace headless

namespace plat {

bool ReadController(ControllerReading* out) {
  const headless::Devices& d = headless::D();
  if (!d.controllerOpen || !d.controllerPlugged) return false;
  *out = d.controller;
  return true;
}

void SetControllerMotors(uint16_t left, uint16_t right) {
  if (headless::D().controllerOpen) headless::D().motors.push_back({headless::Clock(), left, right});
}

bool CaptureJoystick() {
  headless::Devices& d = headless::D();
  if (d.joystickCaptured && !d.joystickPlugged) d.joystickCaptured = false;
  if (!d.joystickCaptured && d.joystickPlugged) d.joystickCaptured = true;
  return d.joystickCaptured;
}

bool ReadJoystick(JoystickReading* out) {
  const headless::Devices& d = headless::D();
  if (!d.joystickCaptured || !d.joystickPlugged) return false;
  *out = d.joystick;
  return true;
}

void RefreshPads() {
  headless::Devices& d = headless::D();
  d.controllerOpen = d.controllerPlugged;
}

bool RegisterTouchWindow() {
  headless::D().touchRegistered = headless::D().touchScreen;
  return headless::D().touchRegistered;
}

}  // namespace plat
