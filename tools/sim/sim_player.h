// The player the simulator plays its wars with (and the pinned wars of the
// tests, so both play the same man): he stands with the pointer on himself
// and fights only by the automatic attack, or walks toward Enemd's general.
#pragma once

#include "battle/war_step.h"

// This frame's input for that player: the pointer and the left button. The
// pointer is aimed from it at once (he sees where he points before the frame
// runs) and the input returned for the frame.
WarInput SimulatedPlayerInput(bool attack);
