// The one table of what the player's keys and pad buttons mean to the game:
// each action is a bit of the key word or of the direction word, set by the
// keyboard's keys and the pad's buttons its row names. Rebinding an action
// is changing its row.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

// The key word: keys and mouse buttons held.
enum : uint16_t {
  KEY_SPEED = 0x0001,  // Shift or pad button 4
  KEY_SPACE = 0x0002,
  KEY_ENTER = 0x0004,
  KEY_ESCAPE = 0x0008,
  KEY_TAB = 0x0010,
  KEY_CTRL = 0x0020,
  // The system keys, V and S: the snapshot keeps them only while Ctrl is
  // held too, so that alone they leave the key word as it was.
  KEY_VERSION = 0x0040,
  KEY_SCREENSHOT = 0x0080,
  KEY_LEFT_BUTTON = 0x4000,
  KEY_RIGHT_BUTTON = 0x8000,
};
// The direction word: a bit per keypad digit, the arrows on 2, 4, 6 and 8.
enum : uint16_t {
  DIR_PAD0 = 0x0001,
  DIR_PAD1 = 0x0002,
  DIR_DOWN = 0x0004,
  DIR_PAD3 = 0x0008,
  DIR_LEFT = 0x0010,
  DIR_PAD5 = 0x0020,
  DIR_RIGHT = 0x0040,
  DIR_PAD7 = 0x0080,
  DIR_UP = 0x0100,
  DIR_PAD9 = 0x0200,
};

// What a set of keys down sets in the key and direction words.
void AddKeyBits(const KeySet& keys, uint16_t* keyWord, uint16_t* dirWord);
// The keys bound to any of the given bits of the key and direction words.
KeySet KeysBoundTo(uint16_t keyBits, uint16_t dirBits);
// What the pad's held bits add to the snapshot's key and direction words.
void AddHeldPadBits(uint32_t padBits, uint16_t* keys, uint16_t* dirs);
// The key bits the pad's presses of this frame stand for.
uint16_t NewPadPressKeys(uint32_t newlyPressed);
