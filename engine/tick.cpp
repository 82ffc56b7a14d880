// The frame clock; showing and clearing the frame.
#include "engine/tick.h"

#include <cstring>

#include "services/messagebox.h"
#include "gfx/framebuffer.h"

uint32_t FrameCount = 0;

int PresentFrame(int pump) {
  GameCanvas.PresentToWindow(0, 0, 0);
  if (pump) return PumpMessages();
  return 0;
}

void ClearFrame() {
  if (!FrameBuffer.pixels) return;
  std::memset(FrameBuffer.pixels, COLOUR_BLACK, SCREEN_WIDTH * SCREEN_HEIGHT);
}
