// The small text file that remembers how the game was shown: "window N" or
// "fullscreen N" (N: the window scale to come back to). It is the display's
// own; the options file keeps its one byte.
#pragma once
#include <string>

#include "platform/platform.h"

// False when the file is missing or says nothing this game understands; the
// choice is then left as it was.
bool ReadDisplayFile(const std::string& path, plat::DisplayChoice* choice);
bool WriteDisplayFile(const std::string& path, const plat::DisplayChoice& choice);
