// The results panel after a war, and, after the player's death, the way back
// to the title instead.
#pragma once

void DrawResults();
// The two dissolves to black and the title asked for. 0, or -1 when the
// window was closed during a dissolve.
int LeaveForTheTitle();
// The panel's title line for an outcome.
const char* ResultsTitle(int outcome);
