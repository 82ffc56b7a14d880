// The results panel after a war (or, after the player's death, the way back
// to the title).
#pragma once

// 0, or -1 when a transition or a task add failed.
int DrawResults();
// The panel's title line for an outcome.
const char* ResultsTitle(int outcome);
