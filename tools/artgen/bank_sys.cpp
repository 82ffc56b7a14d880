// sys.v12: window tiles, the pointers and the generals' markers. Frame 0 is at
// once the window's top-left corner and the battle's plain pointer, so the
// corner carries an arrowhead pointing to its top-left pixel.
#include <algorithm>
#include <cmath>

#include "tools/artgen/banks.h"
#include "tools/artgen/palette.h"

namespace art {
namespace {

// The window rule is centred on the tint's edge (tile rows 2-5), so the same
// tile serves the top and the bottom edge (and the left and the right).
const uint8_t RuleRows[4] = {OUTLINE, C(GOLD, 13), C(GOLD, 9), OUTLINE};

Canvas EdgeTile(bool vertical) {
  Canvas t(8, 8);
  for (int k = 0; k < 8; ++k)
    for (int r = 0; r < 4; ++r) {
      if (vertical)
        t.Put(2 + r, k, RuleRows[r]);
      else
        t.Put(k, 2 + r, RuleRows[r]);
    }
  return t;
}

Canvas TopLeftCorner() {
  Canvas t(8, 8);
  for (int k = 2; k < 8; ++k)
    for (int r = 0; r < 4; ++r) {
      t.Put(k, 2 + r, RuleRows[r]);
      t.Put(2 + r, k, RuleRows[r]);
    }
  // The arrowhead: a gold triangle with its point on (0, 0).
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      int s = x + y;
      if (s <= 4) t.Put(x, y, s <= 1 ? C(GOLD, 15) : s <= 3 ? C(GOLD, 13) : C(GOLD, 11));
      else if (s == 5 || (s == 6 && (x <= 1 || y <= 1))) t.Put(x, y, OUTLINE);
    }
  return t;
}

Canvas FlipV(const Canvas& c) {
  Canvas out(c.w, c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) out.Put(x, c.h - 1 - y, c.At(x, y));
  return out;
}

// The menu pointer: an arrow with its point at (0, 0).
Canvas MenuArrow(bool lit) {
  Canvas c(14, 20);
  std::vector<double> arrow = {0.2, 0.2, 0.2, 15.5, 4, 12, 6.6, 18, 9.2, 16.9, 6.7, 11, 11.5, 11};
  FillPolygon(c, arrow, C(GOLD, lit ? 14 : 11));
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (!c.At(x, y)) continue;
      // Light from the upper left: the left half bright, the lower right darker.
      if (x <= 1 || x * 2 < y / 2) c.Put(x, y, C(GOLD, lit ? 15 : 13));
      else if (x > y * 0.6 + 3) c.Put(x, y, C(GOLD, lit ? 12 : 8));
    }
  Outline(c, OUTLINE, false);
  if (lit) {
    // A spark where the finger points.
    c.Put(12, 1, C(GREY, 15));
    c.Put(11, 1, C(GOLD, 14));
    c.Put(13, 1, C(GOLD, 14));
    c.Put(12, 0, C(GOLD, 14));
    c.Put(12, 2, C(GOLD, 14));
  }
  return c;
}

// A direction pointer: an arrow through (16, 16) pointing in direction d.
Canvas DirectionArrow(int d) {
  Canvas c(32, 32);
  double a = d * M_PI / 4;
  double ux = std::sin(a), uy = -std::cos(a);  // forward
  double vx = -uy, vy = ux;                    // sideways
  auto at = [&](double f, double s, std::vector<double>& pts) {
    pts.push_back(16 + ux * f + vx * s);
    pts.push_back(16 + uy * f + vy * s);
  };
  std::vector<double> pts;
  at(13, 0, pts);
  at(3, 8, pts);
  at(3, 3, pts);
  at(-9, 3, pts);
  at(-9, -3, pts);
  at(3, -3, pts);
  at(3, -8, pts);
  FillPolygon(c, pts, C(GOLD, 12));
  // Highlight along the arrow's centre line.
  for (double f = -8; f <= 10; f += 0.5) {
    int x = static_cast<int>(std::floor(16 + ux * f)), y = static_cast<int>(std::floor(16 + uy * f));
    c.PutOn(x, y, C(GOLD, 15));
  }
  Outline(c, OUTLINE, true);
  return c;
}

Canvas MiniMapFlag() {
  Canvas c(7, 17);
  for (int y = 0; y < 17; ++y) c.Put(0, y, y == 16 ? OUTLINE : C(GREY, 15));
  for (int y = 0; y < 6; ++y)
    for (int x = 1; x < 7 - (y == 0 || y == 5 ? 1 : 0); ++x) c.Put(x, y, y < 3 ? C(GOLD, 15) : C(GOLD, 12));
  for (int x = 1; x < 7; ++x) c.Put(x, 6, OUTLINE);
  return c;
}

// The marker over a general: a downward triangle above the helmet plume.
Canvas GeneralMarker(int ramp) {
  Canvas c(80, 24);
  std::vector<double> tri = {33.5, 6, 46.5, 6, 40, 14};
  FillPolygon(c, tri, C(ramp, 11));
  for (int x = 35; x <= 44; ++x) c.PutOn(x, 7, C(ramp, 14));
  for (int x = 36; x <= 43; ++x) c.PutOn(x, 8, C(ramp, 13));
  c.PutOn(40, 12, C(ramp, 8));
  Outline(c, C(GOLD, 15), false);
  Outline(c, OUTLINE, false);
  return c;
}

}  // namespace

Bank PaintSys() {
  Bank b{"sys", {}};
  Canvas tl = TopLeftCorner();
  b.frames.push_back(tl);                  // 0 top-left corner, plain pointer
  b.frames.push_back(Mirror(tl));          // 1 top-right
  b.frames.push_back(FlipV(tl));           // 2 bottom-left
  b.frames.push_back(Mirror(FlipV(tl)));   // 3 bottom-right
  b.frames.push_back(EdgeTile(false));     // 4 top and bottom edges
  b.frames.push_back(EdgeTile(true));      // 5 left and right edges
  b.frames.push_back(MenuArrow(false));    // 6 menu pointer
  b.frames.push_back(MenuArrow(true));     // 7 menu pointer over a button (blinks)
  for (int d = 0; d < 8; ++d) b.frames.push_back(DirectionArrow(d));  // 8-15
  b.frames.push_back(MiniMapFlag());       // 16 general on the mini-map
  b.frames.push_back(GeneralMarker(ENEMD));   // 17 Enemd's general
  b.frames.push_back(GeneralMarker(KORVEL));  // 18 Korvel's general
  return b;
}

}  // namespace art
