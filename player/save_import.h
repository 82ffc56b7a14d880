// A save file brought in from elsewhere (the browser page's "load a save"):
// judged by the same reader and checks as the save at start, and the words
// that refuse it in the player's language. The page calls both by these C
// names; nothing of the game's state is touched.
#pragma once

extern "C" {
// The SaveVerdict of the file at path (player/save_file.h): SAVE_GOOD when
// the game would load it as it is.
int KorvelCheckSave(const char* path);
// What the player is told when a save is refused for verdict; "" for SAVE_GOOD.
const char* KorvelSaveRefusal(int verdict);
}
