// Game pads: the seam where joystick and XInput-style pad support plugs in.
// Until pad support is built the game behaves exactly as with no pad plugged
// in: no bits, no edges, no stick, nothing to vibrate.
#include "input/pad.h"

namespace {
// The one copy of the pad's state: held bits of this frame, the bits the
// last edge update saw, and what was newly pressed since.
uint32_t heldBits = 0;
uint32_t previousBits = 0;
uint32_t newlyPressed = 0;
bool fed = false;  // held bits come from a replay
}  // namespace

void FeedPadBits(uint32_t bits) {
  fed = true;
  heldBits = bits;
}

void StopFeedingPad() { fed = false; }

uint32_t PollPad() {
  if (fed) return heldBits;
  heldBits = 0;  // no pad support yet: nothing is ever held
  return heldBits;
}

uint32_t PadBits() { return heldBits; }

void ResetPad() {
  heldBits = 0;
  previousBits = 0;
  newlyPressed = 0;
}

void UpdatePadEdges() {
  uint32_t bits = PollPad();
  newlyPressed = bits & ~previousBits;
  previousBits = bits;
}

uint32_t PadNewlyPressed() { return newlyPressed; }

uint16_t StickToDirs(int16_t x, int16_t y) {
  uint16_t dirs = 0;
  if (x <= -14000) dirs |= 0x0010;
  if (x >= 14000) dirs |= 0x0040;
  if (y <= -14000) dirs |= 0x0004;
  if (y >= 14000) dirs |= 0x0100;
  return dirs;
}

void StartVibration(int, int) {}
void TickVibration() {}
void StopVibration() {}
void RecheckJoystick() {}
