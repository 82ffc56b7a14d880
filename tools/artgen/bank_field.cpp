// The battlefield's pictures: ground tiles and woods (bg.v12), arrows (ya.v12),
// formation shapes (form.v12) and the direction ring (en.v12). Every cell
// picture is centred on (40, 40) of its frame, where the game centres a cell.
#include <algorithm>
#include <cmath>

#include "tools/artgen/banks.h"
#include "tools/artgen/palette.h"

namespace art {
namespace {

// Ground is shaded up to three steps darker on the field, so it is painted
// in the upper part of its ramp. The four tiles of a checker share one
// texture that repeats every two cells, so they join without seams.
Canvas GroundTile(int tile, bool high) {
  Canvas c(CELL_CENTRE + CELL / 2, CELL_CENTRE + CELL / 2);
  int ox = (tile & 1) * CELL, oy = ((tile >> 1) & 1) * CELL;
  int ramp = high ? MOSS : GRASS;
  uint32_t seed = high ? 71 : 29;
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      int gx = ox + x, gy = oy + y;
      double n = 0.6 * WrapNoise(gx, gy, 8, 8, seed) + 0.4 * WrapNoise(gx, gy, 4, 16, seed + 1);
      double v = (high ? 10.2 : 10.4) + 2.6 * (n - 0.5) * 2;
      int step = Dither(v, gx, gy);
      double r = Hash01(gx & 63, gy & 63, seed + 2);
      if (r < 0.05) step -= 2;        // dark blade
      else if (r > 0.96) step += 2;   // lit blade
      c.Put(CELL_CENTRE - CELL / 2 + x, CELL_CENTRE - CELL / 2 + y, C(ramp, step));
    }
  auto put = [&](int gx, int gy, uint8_t colour) {
    int x = gx - ox, y = gy - oy;
    if (x >= 0 && y >= 0 && x < CELL && y < CELL) c.Put(CELL_CENTRE - CELL / 2 + x, CELL_CENTRE - CELL / 2 + y, colour);
  };
  // Details placed on the 64 x 64 texture, wrapped so that they cross tiles.
  for (int k = 0; k < 10; ++k) {
    int gx = static_cast<int>(Hash01(k, 1, seed + 5) * 64), gy = static_cast<int>(Hash01(k, 2, seed + 5) * 64);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        int wx = (gx + dx + 64) % 64, wy = (gy + dy + 64) % 64;
        if (high) {
          // Stones and heather.
          if (k < 4) {
            if (dy >= 0 && !(dx != 0 && dy == 1)) put(wx, wy, dy == 0 && dx <= 0 ? C(SAND, 13) : C(SAND, 10));
          } else if (dx == 0 || dy == 0) {
            put(wx, wy, dx == 0 && dy == 0 ? C(VIOLET, 13) : C(VIOLET, 10));
          }
        } else {
          // Tufts and a few flowers.
          if (k < 3) {
            if (dx == 0 && dy == 0) put(wx, wy, C(GOLD, 15));
            else if (dx == 0 || dy == 0) put(wx, wy, C(GREY, 15));
          } else if (dy == 1 || (dx == 0 && dy == 0)) {
            put(wx, wy, C(GRASS, dx == 0 ? 14 : 8));
          }
        }
      }
  }
  return c;
}

// Where the woods of a cell may paint: inside the cell, and not in its top
// two rows. Figures stand a cell high and more, so woods drawn over the row
// above would hide the feet and the hit-point bar of whoever stands there
// (the bar reaches two rows into the cell below), and woods drawn in the
// row beside would hide his body.
constexpr int WOODS_LEFT = CELL_CENTRE - CELL / 2, WOODS_TOP = CELL_CENTRE - CELL / 2 + 2;
constexpr int WOODS_RIGHT = CELL_CENTRE + CELL / 2, WOODS_BOTTOM = CELL_CENTRE + CELL / 2;

// A small tree: a trunk standing on baseY and a round crown of overlapping
// lobes above it, lit from the upper left.
void Tree(Canvas& c, double cx, double baseY, double r, uint32_t seed) {
  double cy = baseY - 3 - r;
  FillRect(c, static_cast<int>(cx) - 1, static_cast<int>(cy), 2, static_cast<int>(baseY - cy), C(EARTH, 5));
  c.Put(static_cast<int>(cx), static_cast<int>(baseY) - 1, C(EARTH, 3));
  Canvas crown(c.w, c.h);
  for (int k = 0; k < 5; ++k) {
    double a = k * 2 * M_PI / 5 + seed;
    FillEllipse(crown, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.3, r * 0.6, r * 0.55, 1);
  }
  FillEllipse(crown, cx, cy, r * 0.8, r * 0.72, 1);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (!crown.At(x, y)) continue;
      double lx = (x - cx) / r, ly = (y - cy) / r;
      double light = -0.9 * lx - 1.1 * ly + 0.35 * (Hash01(x, y, seed) - 0.5);
      c.Put(x, y, C(MOSS, Dither(7.5 + 2.8 * light, x, y)));
    }
}

Canvas Woods() {
  Canvas c(80, 80);
  // Three small trees, the back ones first; neighbouring cells of woods
  // join into one wood, but nothing leaves the cell.
  Tree(c, 47, 44, 6.5, 5);
  Tree(c, 31, 47, 6.0, 3);
  Tree(c, 41, 54, 6.0, 7);
  Outline(c, OUTLINE, false);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (x < WOODS_LEFT || x >= WOODS_RIGHT || y < WOODS_TOP || y >= WOODS_BOTTOM) c.Put(x, y, 0);
  return c;
}

// An arrow in flight, pointing in direction d (0 north, clockwise). Painted in
// greys: the game tints it into the archer's side colours.
Canvas Arrow(int d) {
  Canvas c(80, 80);
  double a = d * M_PI / 4;
  double ux = std::sin(a), uy = -std::cos(a);
  double vx = -uy, vy = ux;
  auto pt = [&](double f, double s, int* x, int* y) {
    *x = static_cast<int>(std::lround(CELL_CENTRE + ux * f + vx * s - 0.5));
    *y = static_cast<int>(std::lround(CELL_CENTRE + uy * f + vy * s - 0.5));
  };
  int x0, y0, x1, y1;
  pt(-10, 0, &x0, &y0);
  pt(7, 0, &x1, &y1);
  Line(c, x0, y0, x1, y1, C(GREY, 11));
  std::vector<double> head;
  for (auto [f, s] : {std::pair{12.0, 0.0}, {6.0, 3.2}, {6.0, -3.2}}) {
    head.push_back(CELL_CENTRE + ux * f + vx * s);
    head.push_back(CELL_CENTRE + uy * f + vy * s);
  }
  FillPolygon(c, head, C(GREY, 15));
  for (int k = 0; k < 3; ++k) {
    int fx, fy;
    pt(-10 + k, 2, &fx, &fy);
    c.Put(fx, fy, C(GREY, 14));
    pt(-10 + k, -2, &fx, &fy);
    c.Put(fx, fy, C(GREY, 14));
  }
  Outline(c, C(GREY, 3), false);
  return c;
}

// The formation tables the shapes show: 255 nobody, 0 the leader, 1-14 first
// rank, 21-34 second rank. Formations 3-8 turn and mirror 1 and 2.
using Table = int[7][7];
const int F0[7][7] = {{255, 255, 255, 1, 255, 255, 255}, {255, 7, 29, 21, 9, 5, 255}, {14, 34, 27, 255, 25, 31, 11},
                      {2, 22, 255, 0, 255, 23, 3},         {12, 32, 26, 255, 28, 33, 13}, {255, 6, 10, 24, 30, 8, 255},
                      {255, 255, 255, 4, 255, 255, 255}};
const int F1[7][7] = {{12, 255, 2, 1, 3, 255, 11},     {32, 7, 27, 21, 25, 5, 31},          {14, 22, 30, 255, 29, 23, 13},
                      {6, 26, 255, 0, 255, 28, 8},     {34, 255, 10, 24, 9, 255, 33},       {255, 255, 255, 4, 255, 255, 255},
                      {255, 255, 255, 255, 255, 255, 255}};
const int F2[7][7] = {{255, 14, 10, 4, 12, 2, 1},      {255, 30, 6, 24, 22, 21, 3},         {255, 26, 255, 32, 255, 23, 11},
                      {255, 34, 255, 0, 31, 25, 5},    {255, 255, 28, 255, 255, 7, 9},      {255, 8, 255, 33, 27, 29, 13},
                      {255, 255, 255, 255, 255, 255, 255}};

void Formation(int f, int out[7][7]) {
  int t1[7][7], t3[7][7], t4[7][7];
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      t1[r][c] = F1[r][c];
      t3[c][6 - r] = F1[r][c];
      t4[6 - r][c] = F2[r][c];
    }
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      int v = 255;
      switch (f) {
        case 0: v = F0[r][c]; break;
        case 1: v = t1[r][c]; break;
        case 2: v = F2[r][c]; break;
        case 3: v = t3[r][c]; break;
        case 4: v = t4[r][c]; break;
        case 5: v = F1[6 - r][c]; break;
        case 6: v = t4[r][6 - c]; break;
        case 7: v = t3[r][6 - c]; break;
        case 8: v = F2[r][6 - c]; break;
      }
      out[r][c] = v;
    }
}

// The shape of formation f: a square for each first-rank place, a dot for each
// second-rank place and a ring for the leader, one place every 11 pixels.
Canvas FormationShape(int f) {
  Canvas c(80, 80);
  int t[7][7];
  Formation(f, t);
  for (int r = 0; r < 7; ++r)
    for (int col = 0; col < 7; ++col) {
      int code = t[r][col];
      double x = CELL_CENTRE + 11.0 * (col - 3), y = CELL_CENTRE + 11.0 * (r - 3);
      if (code == 255) continue;
      if (code == 0) {
        FillEllipse(c, x, y, 5.5, 5.5, C(GREY, 15));
        FillEllipse(c, x, y, 3.0, 3.0, 0);
        c.Put(static_cast<int>(x), static_cast<int>(y), C(GREY, 15));
      } else if (code < 21) {
        FillRect(c, static_cast<int>(x) - 3, static_cast<int>(y) - 3, 7, 7, C(GREY, 15));
      } else {
        FillEllipse(c, x, y, 3.0, 3.0, C(GREY, 15));
      }
    }
  return c;
}

// One segment of the ring around the player, centred on (62, 62) of its frame
// (the game draws it 22 pixels up and left of the player's cell picture).
Canvas RingSegment(int d) {
  const double cx = 62, cy = 62;
  Canvas c(124, 124);
  double mid = d * M_PI / 4;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      double a = std::atan2(dx, -dy);
      double diff = std::remainder(a - mid, 2 * M_PI);
      if (r >= 29 && r <= 35 && std::fabs(diff) <= M_PI / 8 - 0.03) c.Put(x, y, C(GREY, 15));
    }
  // An arrowhead beyond the ring.
  double ux = std::sin(mid), uy = -std::cos(mid), vx = -uy, vy = ux;
  std::vector<double> head;
  for (auto [f, s] : {std::pair{46.0, 0.0}, {36.0, 8.0}, {36.0, -8.0}}) {
    head.push_back(cx + ux * f + vx * s);
    head.push_back(cy + uy * f + vy * s);
  }
  FillPolygon(c, head, C(GREY, 15));
  return c;
}

}  // namespace

Bank PaintBg() {
  Bank b{"bg", {}};
  for (int t = 0; t < 4; ++t) b.frames.push_back(GroundTile(t, false));
  for (int t = 0; t < 4; ++t) b.frames.push_back(GroundTile(t, true));
  b.frames.push_back(Woods());
  return b;
}

Bank PaintYa() {
  Bank b{"ya", {}};
  for (int d = 0; d < 8; ++d) b.frames.push_back(Arrow(d));
  return b;
}

Bank PaintForm() {
  Bank b{"form", {}};
  for (int f = 0; f < 9; ++f) b.frames.push_back(FormationShape(f));
  return b;
}

Bank PaintEn() {
  Bank b{"en", {}};
  for (int d = 0; d < 8; ++d) b.frames.push_back(RingSegment(d));
  return b;
}

}  // namespace art
