// The game's frame clock, and showing a finished frame and clearing the next
// one: what every screen and wait does between its own steps.
#pragma once
#include <cstdint>

#include "gfx/draw.h"

// Frames the game has run since start-up: the frame driver counts them, and
// blinking and every animation follow them.
extern uint32_t FrameCount;

// Shows the frame; with pump set, takes in what the machine has sent too
// (input/events.h) and returns -1 once the run is to end.
int PresentFrame(int pump);
void ClearFrame();
