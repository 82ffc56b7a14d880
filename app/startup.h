// The program's entry: start-up checks, the window, the options dialog, the
// main loop and the way out.
#pragma once
#include <cstdint>

#include "app/command_line.h"

// Runs the game to its end; the exit code. iconRgba is 32 x 32 RGBA or null;
// line is what the command line asked for (data folder, how to show the game).
int GameMain(const uint8_t* iconRgba, const CommandLine& line = CommandLine{});

// What main does with the command line: help, version and a bad flag end at
// once (exit 0, 0 and EXIT_BAD_COMMAND) without a window or the
// single-instance lock; otherwise the game runs.
int RunProgram(int argc, const char* const* argv, const uint8_t* iconRgba);
// The name of the single-instance lock both editions share.
inline constexpr const char* INSTANCE_LOCK_NAME = "dUDEKorvel_01";
