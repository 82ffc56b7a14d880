// The one table of what the player's keys and pad buttons mean to the game:
// each action is a bit of the key word or of the direction word, or a bit of
// the pad word the screens read, set by the keyboard's keys and the pad's
// button its row names. The rows' keys and pad buttons are the player's to
// choose (the controls page, k_keys.cfg); what each action does is not.
#pragma once
#include <array>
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

// The actions, in the order the controls page lists them.
enum ControlAction : int {
  ACTION_CONFIRM,
  ACTION_CANCEL,
  ACTION_START,
  ACTION_WALK_UP,
  ACTION_WALK_DOWN,
  ACTION_WALK_LEFT,
  ACTION_WALK_RIGHT,
  ACTION_WALK_UP_LEFT,
  ACTION_WALK_UP_RIGHT,
  ACTION_WALK_DOWN_LEFT,
  ACTION_WALK_DOWN_RIGHT,
  ACTION_STAND,
  ACTION_RUSH,
  ACTION_RUN_FAST,
  ACTION_RUN_FAST_2,
  ACTION_ALL_HIT_POINTS,
  ACTION_RESTOCK,
  ACTION_DEEP_RESTOCK,
  ACTION_VERSION,
  ACTION_SCREENSHOT,
  ACTION_COUNT,
};

inline constexpr int KEYS_PER_ACTION = 2;
// An action's keys (KC_NONE: none) and pad button (a bit of input/pad.h's
// buttons; 0: none).
struct ActionBinding {
  uint8_t keys[KEYS_PER_ACTION] = {};
  uint32_t pad = 0;
  bool operator==(const ActionBinding&) const = default;
};
using ActionBindings = std::array<ActionBinding, ACTION_COUNT>;

// The table as the game was made with it.
const ActionBindings& DefaultBindings();
// The bindings the snapshot reads, and setting them.
const ActionBindings& CurrentBindings();
void UseBindings(const ActionBindings& bindings);
void RestoreDefaultBindings();

// An action's name in k_keys.cfg ("confirm", "walk_up_left").
const char* ActionFileName(int action);
// Its name on the controls page, in Japanese (PlayerText gives the player's).
const char* ActionName(int action);
// False for the actions only a pad button does (to war and pause, the
// deeper restock).
bool ActionTakesKeys(int action);

// Why an input cannot serve an action.
enum BindRefusal : int {
  BIND_OK,
  BIND_NO_KEYS,     // the action takes no keys
  BIND_UNKNOWN,     // a key the game has no code for, or no pad button
  BIND_WINDOW_KEY,  // Alt and F11 belong to the window
  BIND_TAKEN,       // another action uses it on a screen this one acts on
};
// Whether key may be one of action's keys in bindings; *other (when given)
// is the action it is taken by, else -1. A key may serve two actions only
// where they never act on the same screen; confirm's shares with none (the
// town's box takes Enter only as the one key down).
int KeyRefusal(const ActionBindings& bindings, int action, uint8_t key, int* other = nullptr);
// The same for a pad button (a bit of input/pad.h's buttons).
int PadRefusal(const ActionBindings& bindings, int action, uint32_t pad, int* other = nullptr);

// What a set of keys down sets in the key and direction words.
void AddKeyBits(const KeySet& keys, uint16_t* keyWord, uint16_t* dirWord);
// The keys bound to any of the given bits of the key and direction words.
KeySet KeysBoundTo(uint16_t keyBits, uint16_t dirBits);
// The pad word the game reads, from the pad's buttons held (input/pad.h's
// bits): each action's bit while its button is held. With the table as the
// game was made with it, the buttons that act come out as they went in.
uint32_t BindPadButtons(uint32_t buttons);
// What the pad word's held bits add to the snapshot's key and direction words.
void AddHeldPadBits(uint32_t padBits, uint16_t* keys, uint16_t* dirs);
// The key bits the pad word's presses of this frame stand for.
uint16_t NewPadPressKeys(uint32_t newlyPressed);
