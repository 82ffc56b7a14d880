// The end of a war on the screen: what follows it between frames (EndWar),
// the camera travelling to the fallen general, the end banner, the results,
// and the way back to the town or the title.
#pragma once
#include <cstdint>

// Frames the end banner waits before a click may close it, and after which it
// closes by itself; frames the results wait before a click may close them.
enum : int32_t { BANNER_CLICK_AFTER = 20, BANNER_CLOSES_AFTER = 300, RESULTS_CLICK_AFTER = 40 };

// What follows a war's end between frames, once the frame driver has played
// the last step's cues: the input forgotten, the music stopped, the black
// back buffer of the closing dissolves made ready, the draw's fanfare, the
// death penalty saved, the victory music and the end-of-war screen asked
// for. 0, or -1 when the back buffer could not be made.
int EndWar(int outcome);

// ApplyRewardsToRecord, then the town asked for.
void ApplyRewards(int outcome);

int EndScreenTask(int32_t counter);
int EndControlTask(int32_t counter);
void DrawEndBanner();

// The text and window style of an outcome's banner.
const char* EndBannerText(int outcome);
int EndBannerStyle(int outcome);
