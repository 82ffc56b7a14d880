// The program's entry: start-up checks, the window, the options dialog, the
// main loop and the way out.
#pragma once
#include <cstdint>

// Runs the game to its end; the exit code. iconRgba is 32 x 32 RGBA or null.
int GameMain(const uint8_t* iconRgba);
// The name of the single-instance lock both editions share.
inline constexpr const char* INSTANCE_LOCK_NAME = "dUDEKorvel_01";
