// The names a player reads and writes for keys and pad buttons (the controls
// file, the controls page): SDL's own names, the same on every backend.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// A pad's controls by their places on the common layout, in the order the
// game counts its pad buttons: X, Y, A, B are buttons 1 to 4, the shoulders
// 5 and 6, the triggers 7 and 8, Back 9, Start 10, the stick presses 11 and
// 12, then the D-pad. A plain joystick's button n is the control n - 1.
enum PadControl : int {
  PADCTL_NONE = -1,
  PADCTL_X = 0,
  PADCTL_Y,
  PADCTL_A,
  PADCTL_B,
  PADCTL_LEFT_SHOULDER,
  PADCTL_RIGHT_SHOULDER,
  PADCTL_LEFT_TRIGGER,
  PADCTL_RIGHT_TRIGGER,
  PADCTL_BACK,
  PADCTL_START,
  PADCTL_LEFT_STICK,
  PADCTL_RIGHT_STICK,
  PADCTL_DPAD_UP,
  PADCTL_DPAD_DOWN,
  PADCTL_DPAD_LEFT,
  PADCTL_DPAD_RIGHT,
  PADCTL_COUNT,
};

// SDL's name of a key by the game's code (platform/key_codes.h): "Return",
// "Keypad 8", "Left Shift", "V". "" for a code no key has.
std::string KeyName(uint8_t key);
// The game's code of a key name, in any case; the names of both Shift, Ctrl
// and Alt keys and "Keypad Enter" name their keys too. KC_NONE for a name no
// key of the game has.
uint8_t KeyFromName(const std::string& name);
// SDL's game-controller name of a control: "a", "start", "dpup",
// "lefttrigger". "" for PADCTL_NONE.
std::string PadControlName(int control);
// The control of a name, in any case; PADCTL_NONE for any other name.
int PadControlFromName(const std::string& name);

}  // namespace plat
