// Game pads as the rest of the game sees them: pad bits, newly pressed bits,
// the left stick and vibration.
#pragma once
#include <cstdint>

enum : uint32_t {
  PAD_BUTTON1 = 0x0001,
  PAD_BUTTON2 = 0x0002,
  PAD_BUTTON3 = 0x0004,
  PAD_BUTTON4 = 0x0008,
  PAD_BUTTON9 = 0x0100,
  PAD_BUTTON10 = 0x0200,
  PAD_UP = 0x1000,
  PAD_DOWN = 0x2000,
  PAD_LEFT = 0x4000,
  PAD_RIGHT = 0x8000,
};

// Held, pad button 9 leaves a screen as Escape does.
inline constexpr uint32_t PAD_QUIT = PAD_BUTTON9;

// Reads the pad: its bits now (buttons 1..12 in bits 0..11, directions
// above), kept as the held bits of this frame.
uint32_t PollPad();
// From now on PollPad answers bits instead of reading the pad (a replay
// feeds the recorded bits this way).
void FeedPadBits(uint32_t bits);
// Back to reading the pad.
void StopFeedingPad();
// The held bits the last PollPad read.
uint32_t PadBits();
// Forgets held and newly pressed bits.
void ResetPad();
// Turns the current pad bits into the newly pressed bits of this frame.
void UpdatePadEdges();
uint32_t PadNewlyPressed();
uint16_t StickToDirs(int16_t x, int16_t y);
// Starts the pad's motors (0..65535 each); TickVibration runs them down.
void StartVibration(int left, int right);
void TickVibration();
void StopVibration();
void RecheckJoystick();
