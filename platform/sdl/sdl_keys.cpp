// SDL key codes to the game's key codes, by the one table of
// platform/common/control_names.cpp.
#include "platform/sdl/sdl_keys.h"

#include "platform/common/sdl_key_table.h"

namespace plat {

uint8_t KeyCodeOf(const SDL_Keysym& key) { return GameKeyOf(key.sym, (key.mod & KMOD_NUM) != 0); }

}  // namespace plat
