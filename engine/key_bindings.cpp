// The bindings: Shift, Space, Enter, Escape, Tab and Ctrl set the key word,
// and so do V and S for the system keys Ctrl+V and Ctrl+S; the keypad digits
// and the keys that share their places (Insert, End, the arrows, Page Down,
// Home, Page Up) set the direction word; the pad's cross walks as the arrows
// do, button 4 held runs fast as Shift does, and a press of button 3
// confirms as Enter does.
#include "engine/key_bindings.h"

#include "input/pad.h"

namespace {

// When a pad button acts: while it is held, or on the frame it is pressed.
enum PadWhen : uint8_t { PAD_HELD, PAD_PRESSED };

struct Binding {
  uint16_t keys;     // the KEY_ bit it sets
  uint16_t dirs;     // the DIR_ bit it sets
  uint8_t key[2];    // the keyboard's keys (KC_NONE: none)
  uint32_t pad;      // a pad bit (0: none)
  PadWhen padWhen;
};

constexpr Binding BINDINGS[] = {
    {KEY_SPEED, 0, {KC_SHIFT}, PAD_BUTTON4, PAD_HELD},
    {KEY_SPACE, 0, {KC_SPACE}, 0, PAD_HELD},
    {KEY_ENTER, 0, {KC_ENTER}, PAD_BUTTON3, PAD_PRESSED},
    {KEY_ESCAPE, 0, {KC_ESCAPE}, 0, PAD_HELD},
    {KEY_TAB, 0, {KC_TAB}, 0, PAD_HELD},
    {KEY_CTRL, 0, {KC_CTRL}, 0, PAD_HELD},
    {KEY_VERSION, 0, {'V'}, 0, PAD_HELD},
    {KEY_SCREENSHOT, 0, {'S'}, 0, PAD_HELD},
    {0, DIR_PAD0, {KC_PAD0, KC_INSERT}, 0, PAD_HELD},
    {0, DIR_PAD1, {KC_PAD1, KC_END}, 0, PAD_HELD},
    {0, DIR_DOWN, {KC_PAD2, KC_DOWN}, PAD_DOWN, PAD_HELD},
    {0, DIR_PAD3, {KC_PAD3, KC_PAGE_DOWN}, 0, PAD_HELD},
    {0, DIR_LEFT, {KC_PAD4, KC_LEFT}, PAD_LEFT, PAD_HELD},
    {0, DIR_PAD5, {KC_PAD5}, 0, PAD_HELD},
    {0, DIR_RIGHT, {KC_PAD6, KC_RIGHT}, PAD_RIGHT, PAD_HELD},
    {0, DIR_PAD7, {KC_PAD7, KC_HOME}, 0, PAD_HELD},
    {0, DIR_UP, {KC_PAD8, KC_UP}, PAD_UP, PAD_HELD},
    {0, DIR_PAD9, {KC_PAD9, KC_PAGE_UP}, 0, PAD_HELD},
};

}  // namespace

void AddKeyBits(const KeySet& keys, uint16_t* keyWord, uint16_t* dirWord) {
  if (keys.none()) return;
  for (const Binding& b : BINDINGS) {
    for (uint8_t key : b.key) {
      if (key == KC_NONE || !keys.test(key)) continue;
      *keyWord |= b.keys;
      *dirWord |= b.dirs;
    }
  }
}

KeySet KeysBoundTo(uint16_t keyBits, uint16_t dirBits) {
  KeySet bound;
  for (const Binding& b : BINDINGS) {
    if (!(b.keys & keyBits) && !(b.dirs & dirBits)) continue;
    for (uint8_t key : b.key)
      if (key != KC_NONE) bound.set(key);
  }
  return bound;
}

void AddHeldPadBits(uint32_t padBits, uint16_t* keys, uint16_t* dirs) {
  for (const Binding& b : BINDINGS) {
    if (b.pad == 0 || b.padWhen != PAD_HELD || !(padBits & b.pad)) continue;
    *keys |= b.keys;
    *dirs |= b.dirs;
  }
}

uint16_t NewPadPressKeys(uint32_t newlyPressed) {
  uint16_t keys = 0;
  for (const Binding& b : BINDINGS)
    if (b.pad != 0 && b.padWhen == PAD_PRESSED && (newlyPressed & b.pad)) keys |= b.keys;
  return keys;
}
