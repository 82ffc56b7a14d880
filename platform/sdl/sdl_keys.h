// SDL key codes to the game's key codes.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat {
// KC_NONE for keys the game has no code for.
uint8_t KeyCodeOf(const SDL_Keysym& key);
}
