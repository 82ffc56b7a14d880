// Back to the state the engine has when the program starts: used between two
// runs of the game in one process (the tests run it many times).
#pragma once

// Frees the task list and forgets pacing, the snapshot, the input floor's raw
// input, pad and touch records (whole, input/reset.h), the transition in
// progress, the frame count, the view area the frame buffer's set-up fills,
// the options byte, a screen asked for but not yet shown and the player's
// key bindings.
void ResetEngineState();
