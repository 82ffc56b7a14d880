// Small stand-in pictures for the front-end and panel tests: a frame buffer,
// fonts and digits whose every glyph is one pixel of a known colour, and
// banks made of solid or single-dot frames.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/toolkit/toolkit.h"

class CV12;

namespace testbanks {

// Digit d of the normal font is drawn in NORMAL_DIGIT + d, of the small font
// in SMALL_DIGIT + d; glyph g of the normal font in NORMAL_GLYPH + g, every
// glyph of the small font in SMALL_GLYPH. Each glyph advances GLYPH_WIDTH.
enum : int { NORMAL_DIGIT = 100, SMALL_DIGIT = 110, NORMAL_GLYPH = 130, SMALL_GLYPH = 240, GLYPH_WIDTH = 3 };

// A 640 x 480 frame buffer filled with fill, owned by this helper.
void UseTestFrameBuffer(uint8_t fill = 0);
void LoadTestFonts();
// The game's shade and tint tables.
void UseTestColourTables();

toolkit::V12Frame Solid(int w, int h, uint8_t colour);
// A w x h frame, transparent but for one pixel.
toolkit::V12Frame Dot(int w, int h, int x, int y, uint8_t colour);
// Colour 0 is transparent in every test bank.
void AttachFrames(CV12& bank, const std::vector<toolkit::V12Frame>& frames);

uint8_t Pixel(int x, int y);
// How many pixels of the frame buffer have the colour, in a rectangle.
int CountColour(int x, int y, int w, int h, uint8_t colour);

}  // namespace testbanks
