// The browser's turns: the game runs on the page's thread, and the page shows
// frames and delivers the player's input only while the game gives it a turn
// (a wait or a sleep). The present gives one itself when the game has not
// for too long (frames run back to back while a speed-up key is held).
#pragma once
#include <cstdint>

namespace plat {
// Called whenever the game has given the page a turn, as it resumes.
void NoteBrowserTurn();
// Hands the page back to the browser for up to ms milliseconds (0: one turn
// of its event loop); the player's input, or the page waking the game, ends
// the sleep sooner.
void SleepForBrowser(uint32_t ms);
}  // namespace plat
