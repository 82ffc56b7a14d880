// SDL key codes to the game's virtual-key codes.
#pragma once
#include <SDL.h>

namespace plat {
// 0 for keys the game has no code for.
int VirtualKeyOf(const SDL_Keysym& key);
}
