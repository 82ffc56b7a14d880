// Shapes and helpers for painting indexed pictures.
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

// Mixes x, y and the seed with multiplies, a rotate and xor-shifts, then keeps the low 24 bits and
// divides by 2^24, so the result is a multiple of 1/16777216 in [0, 1).
double Hash01(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h *= 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x165667B1u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / 16777216.0;
}

// Hashes the four lattice corners around (x/cell, y/cell) and blends them bilinearly. At a lattice
// point the weight is 0, so the result is exactly that corner's hash, and neighbouring cells meet
// without seams.
double ValueNoise(double x, double y, double cell, uint32_t seed) {
  double fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  // t*t*(3-2t) flattens the blend at both ends: t = 0.5 stays 0.5, while t = 0.25 becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double WrapNoise(double x, double y, double cell, int period, uint32_t seed) {
  double fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // Wraps a lattice index into 0..period-1, even for negative indices. With period 4, -1 % 4 is -1
  // in C++; adding 4 gives 3, and % 4 leaves 3. So cell -1 hashes like cell 3, and the noise
  // repeats every period cells.
  auto w = [period](int v) { return ((v % period) + period) % period; };
  double a = Hash01(w(ix), w(iy), seed), b = Hash01(w(ix + 1), w(iy), seed);
  double c = Hash01(w(ix), w(iy + 1), seed), d = Hash01(w(ix + 1), w(iy + 1), seed);
  double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) c.Put(i, j, colour);
}

// The outline is one pixel wide. Rows are drawn first, then columns, so each corner is written
// twice with the same colour.
void Rect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
  for (int i = x; i < x + w; ++i) {
    c.Put(i, y, colour);
    c.Put(i, y + h - 1, colour);
  }
  for (int j = y; j < y + h; ++j) {
    c.Put(x, j, colour);
    c.Put(x + w - 1, j, colour);
  }
}

// Integer Bresenham line in any direction, with both end pixels included. For example, (0,0) to
// (3,1) starts with dx=3, dy=-1 and err=2, and paints (0,0), (1,0), (2,1), (3,1).
void Line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    c.Put(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Scans the bounding box and paints a pixel when its centre lies inside the ellipse. For example,
// cx=4 and rx=2 scan x 2..6, and x=6 is left out because u=(6.5-4)/2=1.25.
void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, uint8_t colour) {
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) c.Put(x, y, colour);
    }
}

void FillPolygon(Canvas& c, const std::vector<double>& pts, uint8_t colour) {
  // An odd trailing value is ignored, because n counts whole x, y pairs.
  size_t n = pts.size() / 2;
  if (n < 3) return;
  double ymin = pts[1], ymax = pts[1];
  for (size_t i = 0; i < n; ++i) {
    ymin = std::min(ymin, pts[2 * i + 1]);
    ymax = std::max(ymax, pts[2 * i + 1]);
  }
  for (int y = static_cast<int>(std::floor(ymin)); y <= static_cast<int>(std::ceil(ymax)); ++y) {
    // Each pixel row is sampled at its centre, where the crossings with every edge are collected.
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
      double ax = pts[2 * i], ay = pts[2 * i + 1];
      double bx = pts[2 * ((i + 1) % n)], by = pts[2 * ((i + 1) % n) + 1];
      // The half-open test (one end at or below sy, the other above) counts a vertex shared by two
      // edges only once and skips horizontal edges, so by - ay is never zero here.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) * (bx - ax) / (by - ay));
    }
    std::sort(xs.begin(), xs.end());
    // The sorted crossings are taken in pairs (even-odd). ceil(xs[k] - 0.5) is the first column
    // whose centre is at or past xs[k].
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x + 0.5 <= xs[k + 1]; ++x) c.Put(x, y, colour);
  }
}

// Colour 0 in src is skipped, so dst shows through it; parts falling outside dst are dropped by
// Put.
void Blit(Canvas& dst, const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) {
      uint8_t v = src.px[static_cast<size_t>(j) * src.w + i];
      if (v) dst.Put(x + i, y + j, v);
    }
}

Canvas Mirror(const Canvas& src) {
  Canvas out(src.w, src.h);
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) out.Put(src.w - 1 - i, j, src.At(i, j));
  return out;
}

Canvas Crop(const Canvas& src, int x, int y, int w, int h) {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Put(i, j, src.At(x + i, y + j));
  return out;
}

void Outline(Canvas& c, uint8_t colour, bool diagonal) {
  // Neighbours are read from a copy, so pixels rimmed in this pass don't count as painted; this
  // keeps the rim one pixel thick.
  Canvas src = c;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (src.At(x, y)) continue;
      bool edge = src.At(x - 1, y) || src.At(x + 1, y) || src.At(x, y - 1) || src.At(x, y + 1);
      if (!edge && diagonal)
        edge = src.At(x - 1, y - 1) || src.At(x + 1, y - 1) || src.At(x - 1, y + 1) || src.At(x + 1, y + 1);
      if (edge) c.Put(x, y, colour);
    }
}

// Each 16-colour block from 16 to 239 is a ramp: the high four bits pick the block and the low
// four the step, clamped to 0..15. For example, 53 with steps -7 keeps base 48 and clamps step -2
// to 0, giving 48. Colours outside 16..239 come back unchanged.
uint8_t Shift(uint8_t colour, int steps) {
  if (colour < 16 || colour > 239) return colour;
  int base = colour & 0xF0;
  int j = (colour & 15) + steps;
  j = std::clamp(j, 0, 15);
  return static_cast<uint8_t>(base + j);
}

}  // namespace art
