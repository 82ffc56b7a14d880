// The raw input record and the few ways a fact enters or leaves it.
#include "input/raw_input.h"

#include "platform/events.h"

RawInputState RawInput;

void PressButton(bool right, int32_t x, int32_t y) {
  RawInputState& w = RawInput;
  const uint32_t held = right ? WIND_RIGHT_HELD : WIND_LEFT_HELD;
  const uint32_t latch = right ? CLICK_RIGHT : CLICK_LEFT;
  // Held for real now, not only for a click.
  w.heldForClick &= ~held;
  w.windowState |= held;
  if (w.clicks & latch) return;
  w.clicks |= latch;
  (right ? w.rightClick : w.leftClick) = ClickPoint{x, y};
}

void ReleaseButton(bool right) {
  RawInputState& w = RawInput;
  if (right) {
    w.windowState &= ~WIND_RIGHT_HELD;
  } else {
    w.windowState &= ~WIND_LEFT_HELD;
    w.windowState |= WIND_LEFT_RELEASED;
  }
}

void PressKey(uint8_t key) {
  RawInput.keysHeld.set(key);
  RawInput.keyTaps.set(key);
}

void ReleaseKey(uint8_t key) { RawInput.keysHeld.reset(key); }

namespace {
// As the game was made: Escape pauses, Space rushes, Shift hurries.
uint8_t commandKeys[plat::WAR_COMMANDS] = {KC_ESCAPE, KC_SPACE, KC_SHIFT};
}  // namespace

void SetCommandKey(uint8_t command, uint8_t key) {
  if (command < plat::WAR_COMMANDS) commandKeys[command] = key;
}

uint8_t CommandKey(uint8_t command) { return command < plat::WAR_COMMANDS ? commandKeys[command] : KC_NONE; }

void ForgetButtonsAndKeys() {
  RawInputState& w = RawInput;
  w.windowState &= ~(WIND_LEFT_HELD | WIND_RIGHT_HELD | WIND_LEFT_RELEASED);
  w.clicks = 0;
  w.reportedClicks = 0;
  w.heldForClick = 0;
  w.keysHeld.reset();
  w.keyTaps.reset();
  w.reportedKeyTaps.reset();
}
