// The headless machine's pads and touch screen.
#include <optional>

#include "platform/common/event_queue.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {
// One machine's pads and touch screen. A plugged controller can be read only once RefreshPads has
// marked it open. A plugged joystick can be read only once CaptureJoystick has captured it.
// ResetDevices puts every field back to these defaults.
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
  // The finger the machine's pointer follows. It is empty while no finger holds the pointer.
  std::optional<uint32_t> pointerFinger;
};

// A function-local static that the headless script functions and the plat functions below both
// use.
Devices& D() {
  static Devices devices;
  return devices;
}

void DeviceChanged() {
  plat::Event e;
  e.kind = plat::EVENT_PADS_CHANGED;
  plat::PostEvent(e);
}

plat::EventKind KindOf(FingerPhase phase) {
  switch (phase) {
    case FINGER_DOWN:
      return plat::EVENT_FINGER_DOWN;
    case FINGER_MOVED:
      return plat::EVENT_FINGER_MOVED;
    default:
      return plat::EVENT_FINGER_UP;
  }
}

// The machine's pointer goes with the first finger down until it is lifted.
void MovePointerWith(const FingerPoint& p) {
  Devices& d = D();
  // Only a down with no finger already holding the pointer takes it. Example: finger 3 goes down,
  // then finger 7 goes down and lifts. The pointer stays on 3 and never moves for 7, because
  // comparing the optional with 7 is false.
  if (p.phase == FINGER_DOWN && !d.pointerFinger) {
    d.pointerFinger = p.finger;
    FollowFinger(p.x, p.y, true);
  } else if (d.pointerFinger == p.finger && p.phase == FINGER_MOVED) {
    FollowFinger(p.x, p.y, true);
  } else if (d.pointerFinger == p.finger && p.phase == FINGER_UP) {
    d.pointerFinger.reset();
    FollowFinger(p.x, p.y, false);
  }
}
}  // namespace

void PlugController() {
  D().controllerPlugged = true;
  DeviceChanged();
}
void UnplugController() {
  D().controllerPlugged = false;
  // Unplugging also closes the controller, so after the next plug ReadController answers only once
  // RefreshPads has run again.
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
void TouchBatch(const std::vector<FingerPoint>& points) {
  // Until RegisterTouchWindow has succeeded, points are dropped whole: no events are posted and
  // the pointer does not move.
  if (!D().touchRegistered) return;
  // Places number the points of one batch from 1, so the single-finger helpers below always post
  // place 1.
  int32_t place = 0;
  for (const FingerPoint& p : points) {
    // The pointer is moved before the finger's event is posted.
    MovePointerWith(p);
    plat::Event e;
    e.kind = KindOf(p.phase);
    e.finger = p.finger;
    e.place = ++place;
    e.x = p.x;
    e.y = p.y;
    plat::PostEvent(e);
  }
}
void FingerDown(uint32_t id, int x, int y) { TouchBatch({FingerPoint{x, y, id, FINGER_DOWN}}); }
void FingerMove(uint32_t id, int x, int y) { TouchBatch({FingerPoint{x, y, id, FINGER_MOVED}}); }
void FingerUp(uint32_t id, int x, int y) { TouchBatch({FingerPoint{x, y, id, FINGER_UP}}); }

void ResetDevices() { D() = Devices{}; }

}  // namespace headless

namespace plat {

bool ReadController(ControllerReading* out) {
  const headless::Devices& d = headless::D();
  if (!d.controllerOpen || !d.controllerPlugged) return false;
  *out = d.controller;
  return true;
}

void SetControllerMotors(uint16_t left, uint16_t right) {
  // Settings are logged, with the virtual clock, only while the controller is open.
  if (headless::D().controllerOpen) headless::D().motors.push_back({headless::Clock(), left, right});
}

bool CaptureJoystick() {
  headless::Devices& d = headless::D();
  // After these two steps the capture equals whether the joystick is plugged: capture is dropped
  // once it is unplugged and taken once it is plugged.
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
  // The game's answer to a pads-changed event: the controller is open exactly when it is plugged.
  d.controllerOpen = d.controllerPlugged;
}

bool RegisterTouchWindow() {
  // Registration succeeds only if SetTouchScreen(true) came first, and each call decides again.
  headless::D().touchRegistered = headless::D().touchScreen;
  return headless::D().touchRegistered;
}

}  // namespace plat
