// The one door for input: the machine's plain events are taken in here, once,
// and folded into the raw input (input/raw_input.h), the touch state and the
// pads, as the game defines them: click latches and where they were pressed,
// a missed button-up repaired, the keyboard's auto-repeat ignored, the keys
// the window keeps for itself, the window's activation. The waits of the game
// sleep here until the machine has something new.
#pragma once
#include <cstdint>

// Takes in every event the machine has sent since the last call. -1 once the
// run is to end (the close box, the game's own end, a replay that ended), else 0.
int PollInput();
// Sleeps until the machine has something new (the game is in the background).
void WaitForInput();
// Sleeps until the machine has something new (a key, the pointer, the window)
// or ms milliseconds have passed; ms 0 returns at once. What the machine has
// sent already does not cut the sleep short: a transition leaves it untaken
// until its next step polls, and must still sleep until that step is due.
void WaitForInputFor(uint32_t ms);
// True while frames run: the window is active and not minimised.
bool GameWindowShown();
// True once after the player left without quitting: the close box, or (in the
// browser) the page hidden or being closed. A replay's viewer never leaves.
bool TakePlayerLeaving();
