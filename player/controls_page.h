// The controls page's side in the game: the table the page edits, what each
// cell shows in the player's language, and the words that refuse a key or a
// button; OK puts the table to use and writes k_keys.cfg.
#pragma once

#include "platform/controls_dialog.h"

// The page as the options dialog hands it to the platform.
const plat::ControlsPage& TheControlsPage();
