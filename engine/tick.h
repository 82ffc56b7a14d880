// Showing a finished frame and clearing the next one: what every screen and
// wait does between its own steps.
#pragma once
#include <cstdint>

#include "gfx/draw.h"

// Shows the frame; with pump set, dispatches waiting messages too and returns
// -1 when a quit message is waiting.
int PresentFrame(int pump);
void ClearFrame();
