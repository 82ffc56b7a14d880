// The program's exit codes, as --help and the README list them. Scripts rely
// on them: keep their numbers.
#pragma once

enum : int {
  EXIT_GAME_OVER = 0,        // the game ended as the player chose, or a replay ran to its end
  EXIT_REPLAY_DIFFERS = 1,   // a replay's game drifted from its recording
  EXIT_BAD_COMMAND = 2,      // a bad flag, or a recording that cannot be replayed
  EXIT_FATAL_ERROR = 3,      // data.pac missing, damaged or of another version, no window, or no memory
  EXIT_ALREADY_RUNNING = 4,  // another copy of the game is running
};
