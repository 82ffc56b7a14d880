// Text rasterised with FreeType from the DejaVu faces: the glyph and digit
// banks, and coverage masks for lettering painted into pictures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace art {

enum Face : int { SANS, SANS_BOLD, SERIF_BOLD, SANS_CONDENSED_BOLD, FACE_COUNT };

// Coverage 0-255 per pixel; `baseline` is the row of the text's baseline.
struct Mask {
  int w = 0;
  int h = 0;
  int baseline = 0;
  std::vector<uint8_t> a;
  uint8_t At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[static_cast<size_t>(y) * w + x]; }
};

// Opens the faces in `dir` (fonts-dejavu-core). Prints the reason and returns
// -1 when one cannot be opened.
int OpenFonts(const std::string& dir);
void CloseFonts();

// Renders a line of text at a pixel size; `mono` asks for crisp 1-bit glyphs.
Mask RenderText(Face face, int pixels, const std::string& text, bool mono);

// Paints a mask at (x, y) (its top-left): pixels of at least `threshold`
// coverage get the colour `ink(row)` of their row inside the mask; a rim of
// `rim` colour is added on transparent neighbours when rim != 0.
void PaintMask(Canvas& c, const Mask& m, int x, int y, int threshold, uint8_t (*ink)(int row, int rows), uint8_t rim,
               bool shadowOnly);

// The glyph banks: 68 frames of one size each (letters A-Z, a-z, then the
// symbols !%&'()=[]?/+-.:_) and the digit bank (0-9 normal, 10-19 small).
std::vector<Canvas> PaintFont(bool small);
std::vector<Canvas> PaintDigits();

}  // namespace art
