// SDL's keys as the game's key codes: the one table both the keyboard's
// events and the names of keys are read from.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat {
// The game's code of an SDL key; the keypad's keys follow NumLock: digits
// with it on, the navigation keys that share them with it off. KC_NONE for
// keys the game has no code for.
uint8_t GameKeyOf(SDL_Keycode code, bool numLock);
}  // namespace plat
