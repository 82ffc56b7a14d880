// Rectangle primitives, the framed window built from system-bank tiles and the
// blinking system cell.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

// Style of a framed window: which TintTable its interior is seen through.
enum WindowStyle : int {
  WINDOW_GREEN = 0,  // TintTable 13
  WINDOW_STYLE_1 = 1,  // TintTable 11
  WINDOW_STYLE_2 = 2,  // TintTable 9
  WINDOW_STYLE_3 = 3,  // TintTable 10
  WINDOW_STYLE_4 = 4,  // TintTable 5
  WINDOW_STYLE_5 = 5,  // TintTable 1
  WINDOW_STYLE_COUNT = 6,
};

// The TintTable index of a style; styles outside 0..5 read as style 0.
int WindowTint(int style);

// The three rectangle operations are cut to the target picture; a rectangle
// inside it gets exactly its pixels. A negative y shortens the rectangle from
// the top (the box's top line then lies on row 0).
void FillRect(const Surface* target, int x, int y, int w, int h, uint8_t colour);
void DrawBox(const Surface* target, int x, int y, int w, int h, uint8_t colour);
void RemapRect(const Surface* target, int x, int y, int w, int h, const uint8_t* table);

// A framed window on the FrameBuffer, at least 24 x 24 and a multiple of 8 in
// both directions; what lies under it shows through the style's tint.
void DrawWindowFrame(int x, int y, int w, int h, int style);
// Step n of steps of a window opening from its top-left corner: 1 when nothing
// was drawn yet (n <= 0), 2 while growing, 0 once the whole window is drawn.
int DrawGrowingWindow(int n, int x, int y, int w, int h, int style, int steps);
// BankSys cell at (x, y); cells above 7 have their point 16 pixels in. Cell 7
// always blinks, the others when blink is set; frame is where the blink cycle
// stands (the game passes its frame count, engine/tick.h).
void DrawSysCell(const Surface* target, int x, int y, int cell, int blink, uint32_t frame);
// The shade level of the blink cycle at a frame count: 0..5 and back, 20 ticks.
int BlinkLevel(uint32_t frameCount);
