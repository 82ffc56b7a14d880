// SDL key codes to the game's key codes. Keypad keys follow NumLock: digits
// with it on, the navigation keys that share them with it off.
#include "platform/sdl/sdl_keys.h"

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
}  // namespace

uint8_t KeyCodeOf(const SDL_Keysym& key) {
  SDL_Keycode c = key.sym;
  if (c >= SDLK_a && c <= SDLK_z) return static_cast<uint8_t>('A' + (c - SDLK_a));
  if (c >= SDLK_0 && c <= SDLK_9) return static_cast<uint8_t>('0' + (c - SDLK_0));
  if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<uint8_t>(KC_F1 + (c - SDLK_F1));
  for (const KeypadKey& k : KEYPAD) {
    if (c == k.code) return (key.mod & KMOD_NUM) ? k.digit : k.navigation;
  }
  for (const NamedKey& k : NAMED) {
    if (c == k.code) return k.key;
  }
  return KC_NONE;
}

}  // namespace plat
