// The player the simulator plays its wars with (and the pinned wars of the
// tests, so both play the same man): he stands with the pointer on himself
// and fights only by the automatic attack, or walks toward Enemd's general.
#pragma once

// This frame's pointer, buttons and pointer direction for that player.
void SimulatedPlayerInput(bool attack);
