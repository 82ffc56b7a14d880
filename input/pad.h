// Game pads as the rest of the game sees them: one word of pad bits from the
// controller (or, without one, the captured joystick) as the player's
// bindings make it, the newly pressed bits of this frame, the controller's
// left stick and its vibration.
#pragma once
#include <cstdint>

// Pad bits: buttons 1..12 in bits 0..11, directions above. On a controller
// button 1 is X, 2 Y, 3 A, 4 B, 5/6 the shoulders, 7/8 the triggers, 9 Back,
// 10 Start, 11/12 the stick presses.
enum : uint32_t {
  PAD_BUTTON1 = 0x0001,
  PAD_BUTTON2 = 0x0002,
  PAD_BUTTON3 = 0x0004,  // the confirm button, wherever Enter confirms
  PAD_BUTTON4 = 0x0008,
  PAD_BUTTON5 = 0x0010,
  PAD_BUTTON6 = 0x0020,
  PAD_BUTTON7 = 0x0040,
  PAD_BUTTON8 = 0x0080,
  PAD_BUTTON9 = 0x0100,
  PAD_BUTTON10 = 0x0200,
  PAD_BUTTON11 = 0x0400,
  PAD_BUTTON12 = 0x0800,
  PAD_UP = 0x1000,
  PAD_DOWN = 0x2000,
  PAD_LEFT = 0x4000,
  PAD_RIGHT = 0x8000,
};

// Held, pad button 9 leaves a screen as Escape does.
inline constexpr uint32_t PAD_QUIT = PAD_BUTTON9;

// The controller's stick, up and right positive, as last read (0 without one).
struct PadStick {
  int16_t x = 0;
  int16_t y = 0;
};

// Reads the pad and keeps the result, as bind makes it of the buttons held
// (none: as they are), as the held bits of this frame: the controller when
// one is connected (the joystick is then not read at all), else the captured
// joystick unless it was lost. Bits fed by a replay are bound already.
uint32_t PollPad(uint32_t (*bind)(uint32_t buttons) = nullptr);
// The buttons held on the pad now, bit n the control n of
// platform/control_names.h, read without keeping anything (the controls
// page waits on it); pads plugged in meanwhile are opened first.
uint32_t ReadPadButtons();
// From now on PollPad answers bits instead of reading the pad (a replay
// feeds the recorded bits this way).
void FeedPadBits(uint32_t bits);
// Back to reading the pad.
void StopFeedingPad();
// The held bits the last PollPad read.
uint32_t PadBits();
PadStick PadLeftStick();
// Forgets the held bits and the controller reading; the bits seen at the
// last edge update stay, so a button held through a reset is no new press.
void ResetPad();
// Everything the pads keep (edges, a replay's feed, the joystick's presence,
// vibration) back to a program that has just started.
void ForgetPads();
// Newly pressed := held and not held at the previous update.
void UpdatePadEdges();
uint32_t PadNewlyPressed();
// Direction bits of the input snapshot from a stick, with a dead zone of
// 14000 on each side of the centre.
uint16_t StickToDirs(int16_t x, int16_t y);

// Vibration by levels 0..3 per motor (0 leaves that motor as it is; both 0
// stop everything); TickVibration counts the running ones down each frame.
void StartVibration(int left, int right);
void TickVibration();
void StopVibration();
struct VibrationState {
  uint16_t leftSpeed, rightSpeed, leftFrames, rightFrames;
};
VibrationState CurrentVibration();

// After a device change (and when the title starts): opens pads plugged in
// since, captures a joystick when none is held, and asks the held one whether
// it answers. 1 when a captured joystick answers, else 0.
int RecheckJoystick();
bool JoystickPresent();
// Set when the captured joystick stopped answering; the pad then reads 0
// until a device change or the title finds it again.
bool PadLost();
