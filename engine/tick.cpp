// The frame clock; showing and clearing the frame.
#include "engine/tick.h"

#include <cstring>

#include "gfx/framebuffer.h"
#include "input/events.h"

uint32_t FrameCount = 0;

int PresentFrame(int pump) {
  GameCanvas.PresentToWindow(0, 0, 0);
  if (pump) return PollInput();
  return 0;
}

void ClearFrame() {
  if (!FrameBuffer.pixels) return;
  std::memset(FrameBuffer.pixels, COLOUR_BLACK, SCREEN_WIDTH * SCREEN_HEIGHT);
}
