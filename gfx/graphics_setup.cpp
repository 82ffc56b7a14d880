// Game start's picture set-up: the view, the glyph widths, the green ramp and
// the back buffer.
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"

int InitGameGraphics() {
  ViewArea = Surface{FrameBuffer.pixels, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
  FrameBuffer.pitch = SCREEN_WIDTH;
  if (MeasureGlyphWidths(BankFontN, GlyphWidths[FONT_NORMAL]) != 0) return -1;
  if (MeasureGlyphWidths(BankFontS, GlyphWidths[FONT_SMALL]) != 0) return -1;
  SetGreenRamp();
  if (BackBufferPixels.Create(SCREEN_WIDTH, SCREEN_HEIGHT) != 0) return -1;
  BackBufferPixels.GetSurface(&BackBuffer);
  return 0;
}
