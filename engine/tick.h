// The game's frame clock, and showing a finished frame and clearing the next
// one: what every screen and wait does between its own steps.
#pragma once
#include <cstdint>

#include "gfx/draw.h"

// Frames the game has run since start-up: the frame driver counts them, and
// blinking and every animation follow them.
extern uint32_t FrameCount;

// A system cell on the game's own clock: blinking follows FrameCount.
inline void DrawSysCell(const Surface* target, int x, int y, int cell, int blink) {
  DrawSysCell(target, x, y, cell, blink, FrameCount);
}

// Shows the frame; with pump set, dispatches waiting messages too and returns
// -1 when a quit message is waiting.
int PresentFrame(int pump);
void ClearFrame();
