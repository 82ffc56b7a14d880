// SDL's keys as the game's key codes, and the names of keys and pad controls
// as SDL gives them. Only SDL's name tables are read (no video or
// controller need be open), so every backend answers the same names.
#include <SDL.h>
#include <strings.h>

#include "platform/common/sdl_key_table.h"
#include "platform/control_names.h"
#include "platform/key_codes.h"

namespace plat {
namespace {
struct KeypadKey {
  SDL_Keycode code;
  uint8_t digit;
  uint8_t navigation;
};
constexpr KeypadKey KEYPAD[] = {
    {SDLK_KP_0, KC_PAD0, KC_INSERT},  {SDLK_KP_1, KC_PAD1, KC_END},  {SDLK_KP_2, KC_PAD2, KC_DOWN},
    {SDLK_KP_3, KC_PAD3, KC_PAGE_DOWN}, {SDLK_KP_4, KC_PAD4, KC_LEFT}, {SDLK_KP_5, KC_PAD5, KC_NONE},
    {SDLK_KP_6, KC_PAD6, KC_RIGHT},   {SDLK_KP_7, KC_PAD7, KC_HOME}, {SDLK_KP_8, KC_PAD8, KC_UP},
    {SDLK_KP_9, KC_PAD9, KC_PAGE_UP},
};

// The first key of a code is the one its name is written with.
struct NamedKey {
  SDL_Keycode code;
  uint8_t key;
};
constexpr NamedKey NAMED[] = {
    {SDLK_LSHIFT, KC_SHIFT},     {SDLK_RSHIFT, KC_SHIFT},     {SDLK_LCTRL, KC_CTRL},      {SDLK_RCTRL, KC_CTRL},
    {SDLK_LALT, KC_ALT},         {SDLK_RALT, KC_ALT},         {SDLK_SPACE, KC_SPACE},     {SDLK_RETURN, KC_ENTER},
    {SDLK_KP_ENTER, KC_ENTER},   {SDLK_ESCAPE, KC_ESCAPE},    {SDLK_TAB, KC_TAB},         {SDLK_BACKSPACE, KC_BACKSPACE},
    {SDLK_PAUSE, KC_PAUSE},      {SDLK_INSERT, KC_INSERT},    {SDLK_DELETE, KC_DELETE},   {SDLK_HOME, KC_HOME},
    {SDLK_END, KC_END},          {SDLK_PAGEUP, KC_PAGE_UP},   {SDLK_PAGEDOWN, KC_PAGE_DOWN}, {SDLK_LEFT, KC_LEFT},
    {SDLK_RIGHT, KC_RIGHT},      {SDLK_UP, KC_UP},            {SDLK_DOWN, KC_DOWN},
};

// Every SDL key that has a game code, the keypad by its digits, in the
// order names are looked up: the key a code's name is written with first.
template <typename Visit>
bool ForEachKey(Visit visit) {
  for (SDL_Keycode c = SDLK_a; c <= SDLK_z; ++c)
    if (visit(c, static_cast<uint8_t>('A' + (c - SDLK_a)))) return true;
  for (SDL_Keycode c = SDLK_0; c <= SDLK_9; ++c)
    if (visit(c, static_cast<uint8_t>('0' + (c - SDLK_0)))) return true;
  for (SDL_Keycode c = SDLK_F1; c <= SDLK_F12; ++c)
    if (visit(c, static_cast<uint8_t>(KC_F1 + (c - SDLK_F1)))) return true;
  for (const KeypadKey& k : KEYPAD)
    if (visit(k.code, k.digit)) return true;
  for (const NamedKey& k : NAMED)
    if (visit(k.code, k.key)) return true;
  return false;
}

// SDL's controller names: the buttons', and the triggers' (which SDL counts
// among the axes).
struct PadName {
  int control;
  SDL_GameControllerButton button;
  SDL_GameControllerAxis axis;
};
constexpr PadName PAD_NAMES[] = {
    {PADCTL_X, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_Y, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_A, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_B, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_LEFT_SHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_RIGHT_SHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_LEFT_TRIGGER, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {PADCTL_RIGHT_TRIGGER, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {PADCTL_BACK, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_START, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_LEFT_STICK, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_RIGHT_STICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_INVALID},
    {PADCTL_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_INVALID},
};

std::string SdlPadName(const PadName& p) {
  const char* name = p.button != SDL_CONTROLLER_BUTTON_INVALID ? SDL_GameControllerGetStringForButton(p.button)
                                                               : SDL_GameControllerGetStringForAxis(p.axis);
  return name ? name : "";
}
}  // namespace

uint8_t GameKeyOf(SDL_Keycode code, bool numLock) {
  for (const KeypadKey& k : KEYPAD) {
    if (code == k.code) return numLock ? k.digit : k.navigation;
  }
  uint8_t found = KC_NONE;
  ForEachKey([&](SDL_Keycode c, uint8_t key) {
    if (c != code) return false;
    found = key;
    return true;
  });
  return found;
}

std::string KeyName(uint8_t key) {
  std::string name;
  if (key == KC_NONE) return name;
  ForEachKey([&](SDL_Keycode c, uint8_t k) {
    if (k != key) return false;
    // SDL writes a character key's name into a buffer of its own.
    name = SDL_GetKeyName(c);
    return true;
  });
  return name;
}

uint8_t KeyFromName(const std::string& name) {
  uint8_t found = KC_NONE;
  if (name.empty()) return found;
  ForEachKey([&](SDL_Keycode c, uint8_t key) {
    if (strcasecmp(SDL_GetKeyName(c), name.c_str()) != 0) return false;
    found = key;
    return true;
  });
  return found;
}

std::string PadControlName(int control) {
  for (const PadName& p : PAD_NAMES)
    if (p.control == control) return SdlPadName(p);
  return "";
}

int PadControlFromName(const std::string& name) {
  if (name.empty()) return PADCTL_NONE;
  for (const PadName& p : PAD_NAMES)
    if (strcasecmp(SdlPadName(p).c_str(), name.c_str()) == 0) return p.control;
  return PADCTL_NONE;
}

}  // namespace plat
