// The controls page's side in the game: the table the page edits, what each
// cell shows in the player's language, and the words that refuse a key or a
// button; OK puts the table to use.
#pragma once

#include "platform/controls_dialog.h"

// The page as the options dialog hands it to the platform.
const plat::ControlsPage& TheControlsPage();
// True once after the page was closed with OK and changed the bindings: they
// are to be written. The page does not write them itself: in the browser it
// is answered while the game waits for the options dialog, and a file is
// written only from the game's own turn.
bool TakeControlsChange();
