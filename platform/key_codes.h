// The game's own key codes: keys by what they are, whatever the keyboard's
// layout. Letters and digits are their upper-case ASCII codes. The keypad's
// keys follow NumLock as keyboards have always made them: its digits with it
// on, the navigation keys they share with it off.
#pragma once
#include <bitset>
#include <cstdint>

enum KeyCode : uint8_t {
  KC_NONE = 0,
  KC_BACKSPACE = 0x08,
  KC_TAB = 0x09,
  KC_ENTER = 0x0D,
  KC_ESCAPE = 0x1B,
  KC_SPACE = 0x20,
  // '0'..'9' and 'A'..'Z' stand for themselves.
  KC_SHIFT = 0x80,
  KC_CTRL,
  KC_ALT,
  KC_PAUSE,
  KC_INSERT,
  KC_DELETE,
  KC_HOME,
  KC_END,
  KC_PAGE_UP,
  KC_PAGE_DOWN,
  KC_LEFT,
  KC_UP,
  KC_RIGHT,
  KC_DOWN,
  KC_PAD0 = 0x90,
  KC_PAD1,
  KC_PAD2,
  KC_PAD3,
  KC_PAD4,
  KC_PAD5,
  KC_PAD6,
  KC_PAD7,
  KC_PAD8,
  KC_PAD9,
  KC_F1 = 0xA0,
  KC_F2,
  KC_F3,
  KC_F4,
  KC_F5,
  KC_F6,
  KC_F7,
  KC_F8,
  KC_F9,
  KC_F10,
  KC_F11,
  KC_F12,
};

inline constexpr int KEY_CODE_COUNT = 256;
// A set of keys by code: the keys held, the keys tapped since a snapshot.
using KeySet = std::bitset<KEY_CODE_COUNT>;
