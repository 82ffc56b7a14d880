// Proportional bitmap text and numbers drawn from the font and digit banks.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

class CV12;

enum : int { FONT_NORMAL = 0, FONT_SMALL = 1 };
enum : int { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };
enum : int { GLYPH_COUNT = 68 };

// Widths per font (index FONT_NORMAL / FONT_SMALL), measured at game start.
extern uint8_t GlyphWidths[2][GLYPH_COUNT];

int GlyphIndex(uint8_t byte);
int MeasureGlyphWidths(const CV12& bank, uint8_t* widths);
int MeasureText(const char* text, int font);
int DrawText(const Surface* target, int x, int y, const char* text, int font);
int DrawNumber(const Surface* target, int x, int y, int32_t value, int font, int alignment);
struct BoxRect {
  int32_t left, top, width, height;
};
int CentreMessageBox(const char* text, BoxRect* out);
