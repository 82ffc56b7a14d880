// Small pieces several banks share: button looks, plates, lettering, dither.
#include <algorithm>
#include <cmath>

#include "tools/artgen/banks.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/palette.h"

namespace art {

// Stacks the looks top to bottom in a canvas as wide as the first look and its height times their
// count. looks must not be empty, and each look is placed at a multiple of the first look's
// height.
Canvas StackLooks(const std::vector<Canvas>& looks) {
  Canvas out(looks[0].w, looks[0].h * static_cast<int>(looks.size()));
  for (size_t i = 0; i < looks.size(); ++i) Blit(out, looks[i], 0, static_cast<int>(i) * looks[0].h);
  return out;
}

void Plate(Canvas& c, int x, int y, int w, int h, int ramp, int base) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Shades the body by row: h=8 gives base+1 on rows 0-3, base on rows 4-6 and base-1 on row
      // 7.
      int step = base + (j < h / 2 ? 1 : 0) - (j > h * 3 / 4 ? 1 : 0);
      c.Put(x + i, y + j, C(ramp, step));
    }
  // Bevel just inside the border: light on top and left, dark on bottom and right. The columns are
  // drawn after the rows, so they win where the two meet.
  for (int i = 1; i < w - 1; ++i) {
    c.Put(x + i, y + 1, C(ramp, base + 4));
    c.Put(x + i, y + h - 2, C(ramp, base - 3));
  }
  for (int j = 1; j < h - 1; ++j) {
    c.Put(x + 1, y + j, C(ramp, base + 3));
    c.Put(x + w - 2, y + j, C(ramp, base - 3));
  }
  // The outline overwrites the outermost ring after the fill and bevel.
  Rect(c, x, y, w, h, OUTLINE);
  // Round the corners off.
  c.Put(x, y, 0);
  c.Put(x + w - 1, y, 0);
  c.Put(x, y + h - 1, 0);
  c.Put(x + w - 1, y + h - 1, 0);
}

void Lettering(Canvas& c, int face, int pixels, const std::string& text, int cx, int y, uint8_t (*ink)(int, int),
               uint8_t rim, bool shadowOnly) {
  Mask m = RenderText(static_cast<Face>(face), pixels, text, false);
  // Measures the span of columns with coverage of at least 110, the same threshold PaintMask gets,
  // so centring follows the pixels that actually get painted. For example, left=2 and right=41
  // give x = cx - 22. Text with no such pixel paints nothing.
  int left = m.w, right = -1;
  for (int i = 0; i < m.w; ++i)
    for (int j = 0; j < m.h; ++j)
      if (m.At(i, j) >= 110) {
        left = std::min(left, i);
        right = std::max(right, i);
      }
  if (right < 0) return;
  int x = cx - (left + right + 1) / 2;
  PaintMask(c, m, x, y, 110, ink, rim, shadowOnly);
}

int Dither(double value, int x, int y) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  double base = std::floor(value);
  double frac = value - base;
  // 4x4 ordered dither: returns floor(value), plus one where frac*16 exceeds the cell's threshold
  // + 0.5. For value 3.25, 16*0.25 = 4, so the 4 cells holding 0-3 become 4 and the other 12 stay
  // 3.
  return static_cast<int>(base) + (frac * 16 > bayer[y & 3][x & 3] + 0.5 ? 1 : 0);
}

}  // namespace art
