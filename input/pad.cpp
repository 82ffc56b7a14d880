// Game pads: the controller with the common layout, or a plain joystick, as
// one word of pad bits; edges per frame; vibration counted in frames.
#include "input/pad.h"

#include "platform/control_names.h"
#include "platform/pads.h"

// A pad bit is the control of the same number.
static_assert(PAD_BUTTON1 == 1u << plat::PADCTL_X && PAD_BUTTON3 == 1u << plat::PADCTL_A &&
              PAD_BUTTON7 == 1u << plat::PADCTL_LEFT_TRIGGER && PAD_BUTTON10 == 1u << plat::PADCTL_START &&
              PAD_BUTTON12 == 1u << plat::PADCTL_RIGHT_STICK && PAD_UP == 1u << plat::PADCTL_DPAD_UP &&
              PAD_RIGHT == 1u << plat::PADCTL_DPAD_RIGHT && plat::PADCTL_COUNT == 16);

namespace {
// Everything the pads keep between frames.
struct PadState {
  // The bits held this frame: PollPad or FeedPadBits sets them, and UpdatePadEdges compares them
  // with previousBits to find the new presses.
  uint32_t heldBits = 0;
  uint32_t previousBits = 0;
  uint32_t newlyPressed = 0;
  bool fed = false;  // held bits come from a replay, not the pad
  // The last controller reading. ReadPad zeroes it whenever no controller answers, so PadLeftStick
  // then gives 0, 0.
  plat::ControllerReading controller;
  bool joystickPresent = false;
  // Set when a captured joystick fails a read. ReadPad then returns 0 without asking it again,
  // until RecheckJoystick reads it or a controller answers.
  bool padLost = false;
  VibrationState vibration = {};
};
PadState pad;

// A trigger counts as pressed from 51 of 255 on.
constexpr uint8_t TRIGGER_PRESSED = 51;
// A stick axis counts as a direction only at 14000 or more from the centre, either way.
constexpr int16_t DEAD_ZONE = 14000;

struct Level {
  uint16_t frames;
  uint16_t speed;
};
// Indexed by level 0..3: frames is how many TickVibration calls the motor runs, speed is what goes
// to the motors. For example, level 2 runs at 30000 for 10 ticks.
constexpr Level LEVELS[4] = {{0, 0}, {7, 15000}, {10, 30000}, {40, 65535}};

uint32_t ControllerBits(const plat::ControllerReading& r) {
  struct Map {
    uint16_t from;
    uint32_t to;
  };
  static constexpr Map MAP[] = {
      {plat::PADBTN_DPAD_UP, PAD_UP},          {plat::PADBTN_DPAD_DOWN, PAD_DOWN},
      {plat::PADBTN_DPAD_LEFT, PAD_LEFT},      {plat::PADBTN_DPAD_RIGHT, PAD_RIGHT},
      {plat::PADBTN_X, PAD_BUTTON1},           {plat::PADBTN_Y, PAD_BUTTON2},
      {plat::PADBTN_A, PAD_BUTTON3},           {plat::PADBTN_B, PAD_BUTTON4},
      {plat::PADBTN_LEFT_SHOULDER, PAD_BUTTON5}, {plat::PADBTN_RIGHT_SHOULDER, PAD_BUTTON6},
      {plat::PADBTN_LEFT_THUMB, PAD_BUTTON11}, {plat::PADBTN_RIGHT_THUMB, PAD_BUTTON12},
      {plat::PADBTN_START, PAD_BUTTON10},      {plat::PADBTN_BACK, PAD_BUTTON9},
  };
  // Each listed button flag the controller reports sets its pad bit. The analog triggers count
  // from TRIGGER_PRESSED on, so a left trigger at 50 sets nothing and at 51 sets PAD_BUTTON7.
  uint32_t bits = 0;
  for (const Map& m : MAP)
    if (r.buttons & m.from) bits |= m.to;
  if (r.leftTrigger >= TRIGGER_PRESSED) bits |= PAD_BUTTON7;
  if (r.rightTrigger >= TRIGGER_PRESSED) bits |= PAD_BUTTON8;
  return bits;
}

uint32_t JoystickBits(const plat::JoystickReading& j) {
  // The joystick's first twelve buttons pass straight into pad bits 0..11. An axis below 0x3FFF
  // counts as up or left and one above 0xBFFF as down or right, so y = 0x2000 sets PAD_UP.
  uint32_t bits = j.buttons & 0x0FFF;
  if (j.y < 0x3FFF) bits |= PAD_UP;
  if (j.y > 0xBFFF) bits |= PAD_DOWN;
  if (j.x < 0x3FFF) bits |= PAD_LEFT;
  if (j.x > 0xBFFF) bits |= PAD_RIGHT;
  return bits;
}

uint32_t ReadPad() {
  plat::ControllerReading r;
  // A controller wins over the joystick, and an answer from it clears padLost.
  if (plat::ReadController(&r)) {
    pad.controller = r;
    pad.padLost = false;
    return ControllerBits(r);
  }
  pad.controller = plat::ControllerReading{};
  // Without a captured joystick, or with one already lost, nothing is read and the pad reads 0.
  if (!pad.joystickPresent || pad.padLost) return 0;
  plat::JoystickReading j;
  if (!plat::ReadJoystick(&j)) {
    pad.padLost = true;
    return 0;
  }
  return JoystickBits(j);
}

void SetMotors() { plat::SetControllerMotors(pad.vibration.leftSpeed, pad.vibration.rightSpeed); }
}  // namespace

void FeedPadBits(uint32_t bits) {
  pad.fed = true;
  pad.heldBits = bits;
}

void StopFeedingPad() { pad.fed = false; }

// bind applies only to live reads: fed bits come back exactly as given.
uint32_t PollPad(uint32_t (*bind)(uint32_t buttons)) {
  if (pad.fed) return pad.heldBits;
  uint32_t buttons = ReadPad();
  pad.heldBits = bind ? bind(buttons) : buttons;
  return pad.heldBits;
}

// Keeps nothing in pad: it refreshes the pads and tries to capture a joystick on each call,
// independent of joystickPresent and padLost.
uint32_t ReadPadButtons() {
  plat::RefreshPads();
  plat::ControllerReading r;
  if (plat::ReadController(&r)) return ControllerBits(r);
  plat::JoystickReading j;
  if (plat::CaptureJoystick() && plat::ReadJoystick(&j)) return JoystickBits(j);
  return 0;
}

uint32_t PadBits() { return pad.heldBits; }

PadStick PadLeftStick() { return PadStick{pad.controller.thumbLX, pad.controller.thumbLY}; }

void ResetPad() {
  pad.heldBits = 0;
  pad.controller = plat::ControllerReading{};
}

void ForgetPads() { pad = PadState{}; }

// Call once per frame after PollPad. For example, previous 0x0005 and held 0x0006 give
// newlyPressed 0x0002.
void UpdatePadEdges() {
  pad.newlyPressed = pad.heldBits & ~pad.previousBits;
  pad.previousBits = pad.heldBits;
}

uint32_t PadNewlyPressed() { return pad.newlyPressed; }

// Both bounds count: x = -14000 sets 0x0010, while -13999 sets nothing.
uint16_t StickToDirs(int16_t x, int16_t y) {
  uint16_t dirs = 0;
  if (x <= -DEAD_ZONE) dirs |= 0x0010;
  if (x >= DEAD_ZONE) dirs |= 0x0040;
  if (y <= -DEAD_ZONE) dirs |= 0x0004;
  if (y >= DEAD_ZONE) dirs |= 0x0100;
  return dirs;
}

void StartVibration(int left, int right) {
  if (left == 0 && right == 0) {
    StopVibration();
    return;
  }
  // There are only four levels; anything else is a caller's mistake and
  // must not read past the table.
  if (left < 0 || left > 3 || right < 0 || right > 3) return;
  // Level 0 for one motor leaves that motor's speed and count as they are.
  if (left != 0) {
    pad.vibration.leftSpeed = LEVELS[left].speed;
    pad.vibration.leftFrames = LEVELS[left].frames;
  }
  if (right != 0) {
    pad.vibration.rightSpeed = LEVELS[right].speed;
    pad.vibration.rightFrames = LEVELS[right].frames;
  }
  SetMotors();
}

// A count at 0 is left alone. The motors are sent new speeds only when a count reaches 0, so level
// 1 runs for 7 ticks and then stops.
void TickVibration() {
  if (pad.vibration.leftFrames != 0 && --pad.vibration.leftFrames == 0) {
    pad.vibration.leftSpeed = 0;
    SetMotors();
  }
  if (pad.vibration.rightFrames != 0 && --pad.vibration.rightFrames == 0) {
    pad.vibration.rightSpeed = 0;
    SetMotors();
  }
}

void StopVibration() {
  pad.vibration = VibrationState{};
  SetMotors();
}

VibrationState CurrentVibration() { return pad.vibration; }

// Recaptures from scratch, so a joystick unplugged since the last check leaves joystickPresent
// false. A test read decides padLost.
int RecheckJoystick() {
  plat::RefreshPads();
  pad.joystickPresent = plat::CaptureJoystick();
  if (!pad.joystickPresent) return 0;
  plat::JoystickReading j;
  pad.padLost = !plat::ReadJoystick(&j);
  return pad.padLost ? 0 : 1;
}

bool JoystickPresent() { return pad.joystickPresent; }
bool PadLost() { return pad.padLost; }
