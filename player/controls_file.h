// k_keys.cfg: the player's keys and pad buttons, a text file beside the
// options with one line per action, "action = key, key, pad button", in SDL's
// names, that a player may also edit by hand.
#pragma once
#include <string>
#include <vector>

#include "engine/key_bindings.h"

inline constexpr const char* CONTROLS_FILE_NAME = "k_keys.cfg";
// Larger than any controls file of ours could be.
inline constexpr size_t CONTROLS_FILE_LIMIT = 64 * 1024;

// A line the reader did not understand, as the file has it.
struct ControlsLine {
  int number = 0;  // counted from 1
  std::string text;
};

struct ControlsReading {
  ActionBindings bindings;
  std::vector<ControlsLine> refused;  // in the file's order
};

// What a controls file says: each action named on a line that is understood
// as the line says, every other one as the game was made. A line is refused
// when it names no action or one named before, has a key or button name
// nobody has, more than two keys or one button, a key for an action that
// takes none, Alt or F11, or an input another line's action uses on a screen
// this one acts on (the later of the two lines is refused). Empty lines and
// lines starting with '#' are notes.
ControlsReading ParseControls(const std::string& text);
// The text of a controls file for bindings; lines kept (refused when it was
// read) follow as notes, so that nothing the player wrote is lost.
std::string FormatControls(const ActionBindings& bindings, const std::vector<ControlsLine>& kept = {});

// Reads k_keys.cfg into the bindings in use; without one they are the game's
// own. A file that cannot be read or has lines that are not understood is
// told once in a message box and left as it is; the actions it does not set
// keep their defaults. 0, or -1 when something was told.
int ReadControlsFile();
// Writes the bindings in use to k_keys.cfg (with the lines the last read
// refused, as notes). 0, or -1 after the save-failed message.
int WriteControlsFile();
