// Canvas: an indexed picture the painters draw into (colour 0 is transparent),
// with the few shapes every bank is built from.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

struct Canvas {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> px;

  Canvas() = default;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint8_t At(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y) * w + x] : 0; }
  void Put(int x, int y, uint8_t c) {
    if (Inside(x, y)) px[static_cast<size_t>(y) * w + x] = c;
  }
  // Writes only over pixels that are already painted (for details on a shape).
  void PutOn(int x, int y, uint8_t c) {
    if (At(x, y) != 0) Put(x, y, c);
  }
};

// Deterministic noise in [0, 1) from a position and a seed.
double Hash01(int x, int y, uint32_t seed);
// Smooth value noise with the given cell size, in [0, 1).
double ValueNoise(double x, double y, double cell, uint32_t seed);
// The same, repeating every `period` cells in both directions.
double WrapNoise(double x, double y, double cell, int period, uint32_t seed);

void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
void Rect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
void Line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, uint8_t colour);
// Fills a polygon given as x, y pairs (even-odd rule, pixel centres).
void FillPolygon(Canvas& c, const std::vector<double>& pts, uint8_t colour);
// Draws src over dst at (x, y), skipping transparent pixels.
void Blit(Canvas& dst, const Canvas& src, int x, int y);
Canvas Mirror(const Canvas& src);
Canvas Crop(const Canvas& src, int x, int y, int w, int h);
// Rims every painted shape with `colour` on its transparent neighbours
// (4-neighbourhood, or 8 with `diagonal`).
void Outline(Canvas& c, uint8_t colour, bool diagonal);
// Moves every colour of ramp r by `steps` (clamped within the ramp).
uint8_t Shift(uint8_t colour, int steps);

}  // namespace art
