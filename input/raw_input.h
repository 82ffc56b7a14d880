// The raw input: every fact the machine's events have told the game since the
// last snapshot, each kept once. input/events.cpp folds the events in; the
// input snapshot (engine/input_snapshot.h) reads it once per poll.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

// The pointer's button word, by the bits the input rules read: buttons held,
// and a left button let go since the last reset, which the popup and the
// briefing take as a click done.
enum : uint32_t {
  WIND_LEFT_HELD = 0x0200,
  WIND_RIGHT_HELD = 0x0400,
  WIND_LEFT_RELEASED = 0x1000,
};
// Click latches: the first press of a button since the last snapshot.
enum : uint32_t { CLICK_LEFT = 0x08, CLICK_RIGHT = 0x10 };

struct ClickPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct RawInputState {
  uint32_t windowState = 0;  // WIND_ bits
  uint32_t clicks = 0;       // CLICK_ latches
  ClickPoint leftClick, rightClick;
  KeySet keysHeld;
  // Keys pressed since the last snapshot a frame used: a tap shorter than a
  // frame is seen once even when it is let go in time.
  KeySet keyTaps;
  // What the last live snapshot reported of the taps and the click latches,
  // latched again when it ran no frame: a click or a tap let go between two
  // frames is seen by the frame that runs. (The latched positions stay where
  // they are until the next press is taken in.)
  KeySet reportedKeyTaps;
  uint32_t reportedClicks = 0;
  // Held bits the snapshot set only for the click it reported, the button
  // being already up: a click counts as held for the frame that sees it.
  uint32_t heldForClick = 0;
  // The window: active (frames run) and minimised (they do not).
  bool active = false;
  bool minimised = false;
  // The player left without quitting (the close box, or the page hidden or
  // closed), until the shell takes it between frames (input/events.h).
  bool leaving = false;
};

extern RawInputState RawInput;

// A button went down at (x, y) of the picture: held, and latched as the
// click of this snapshot unless one is already.
void PressButton(bool right, int32_t x, int32_t y);
// A button came up: no longer held; the left one counts as let go.
void ReleaseButton(bool right);
void PressKey(uint8_t key);
void ReleaseKey(uint8_t key);
// The key a war command of the page's buttons presses (plat::WarCommand):
// the first key the player's controls give its action, kept so by the
// bindings (engine/key_bindings.cpp); KC_NONE when the action has none.
void SetCommandKey(uint8_t command, uint8_t key);
uint8_t CommandKey(uint8_t command);
// Forgets every button, click and key (the window's part of the input
// reset); whether the window is active stays as it is.
void ForgetButtonsAndKeys();
