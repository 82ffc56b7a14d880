// mainBG.v12: the screen frame around the field and the town (its window is
// 32-607 x 16-335, always covered by the field's tiles however the view
// scrolls), the town pictures, the status panel with its labels, the battle's
// live-count panel, the town's buttons and the highlight overlays.
#include <algorithm>
#include <cmath>

#include "tools/artgen/banks.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/palette.h"

namespace art {
namespace {

uint8_t LabelGold(int row, int) { return row <= 6 ? C(GOLD, 14) : C(GOLD, 12); }
uint8_t LabelCream(int row, int) { return row <= 6 ? C(GREY, 15) : C(SAND, 13); }
uint8_t ButtonInk(int row, int) { return row <= 8 ? C(GREY, 15) : C(SAND, 14); }
uint8_t ButtonDim(int, int) { return C(GREY, 8); }

// A label in the game's own cell convention: (x, y) is the top-left of a
// text cell of the small (11 px) or normal (13 px) font.
void Label(Canvas& c, int x, int y, const std::string& text, bool small, uint8_t (*ink)(int, int)) {
  Mask m = RenderText(SANS_BOLD, small ? 11 : 13, text, false);
  int first = m.w;
  for (int i = 0; i < m.w && first == m.w; ++i)
    for (int j = 0; j < m.h; ++j)
      if (m.At(i, j) >= 110) {
        first = i;
        break;
      }
  PaintMask(c, m, x + 1 - first, y + (small ? 11 : 13) - m.baseline, 110, ink, OUTLINE, true);
}

// Dark steel with a faint grain.
uint8_t Metal(int x, int y) {
  double n = ValueNoise(x * 0.5, y * 2.0, 16, 41) * 0.6 + Hash01(x, y, 42) * 0.4;
  return C(STEEL, Dither(3.2 + (n - 0.5) * 1.6, x, y));
}

void Rivet(Canvas& c, int x, int y) {
  c.Put(x, y, C(STEEL, 12));
  c.Put(x + 1, y, C(STEEL, 9));
  c.Put(x, y + 1, C(STEEL, 9));
  c.Put(x + 1, y + 1, C(STEEL, 5));
  c.Put(x + 2, y + 2, OUTLINE);
  c.Put(x + 2, y + 1, C(STEEL, 2));
  c.Put(x + 1, y + 2, C(STEEL, 2));
}

// A sunken field: dark inside, shadowed top-left, lit bottom-right.
void Sunken(Canvas& c, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) c.Put(i, j, C(STEEL, Dither(1.4 + 0.4 * Hash01(i, j, 43), i, j)));
  for (int i = x; i < x + w; ++i) {
    c.Put(i, y, OUTLINE);
    c.Put(i, y + h - 1, C(STEEL, 6));
  }
  for (int j = y; j < y + h; ++j) {
    c.Put(x, j, OUTLINE);
    c.Put(x + w - 1, j, C(STEEL, 6));
  }
}

// The frame's full picture: border, window trim and the panel's back.
Canvas FrameMaster() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) c.Put(x, y, Metal(x, y));
  // Gold trim around the window, then the window itself cut out.
  for (int d = 1; d <= 3; ++d) {
    uint8_t colour = d == 1 ? C(GOLD, 12) : d == 2 ? C(GOLD, 8) : OUTLINE;
    Rect(c, WINDOW_LEFT - d, WINDOW_TOP - d, WINDOW_RIGHT - WINDOW_LEFT + 2 * d, WINDOW_BOTTOM - WINDOW_TOP + 2 * d,
         colour);
  }
  FillRect(c, WINDOW_LEFT, WINDOW_TOP, WINDOW_RIGHT - WINDOW_LEFT, WINDOW_BOTTOM - WINDOW_TOP, CLEAR);
  // Outer bevel of the whole screen.
  Rect(c, 0, 0, 640, 480, C(STEEL, 7));
  Rect(c, 1, 1, 638, 478, OUTLINE);
  for (int y = 40; y < 330; y += 48) {
    Rivet(c, 13, y);
    Rivet(c, 622, y);
  }
  // Corner studs at the window's corners.
  for (auto [x, y] : {std::pair{WINDOW_LEFT - 6, WINDOW_TOP - 6}, {WINDOW_RIGHT + 2, WINDOW_TOP - 6},
                      {WINDOW_LEFT - 6, WINDOW_BOTTOM + 2}, {WINDOW_RIGHT + 2, WINDOW_BOTTOM + 2}}) {
    FillRect(c, x, y, 4, 4, C(GOLD, 11));
    c.Put(x, y, C(GOLD, 15));
    c.Put(x + 3, y + 3, C(GOLD, 6));
  }
  // The panel's two sunken fields, and the rules of the sword and shield
  // lines (which the status panel's picture leaves open, see StatusPanel).
  Sunken(c, 12, 344, 302, 130);
  Sunken(c, 322, 344, 306, 130);
  for (int i = 20; i < 306; ++i) {
    c.Put(i, 410, C(STEEL, 5));
    c.Put(i, 440, C(STEEL, 4));
  }
  return c;
}

// The status panel: labels, icons and the plates the values sit on, with
// holes where the two gauges show.
Canvas StatusPanel(const Canvas& master) {
  Canvas c = Crop(master, 0, 0, 640, 480);
  FillRect(c, 0, 0, 640, PANEL_TOP, CLEAR);
  Label(c, 22, 346, "Soldier of Korvel", true, LabelCream);
  Sunken(c, 226, 342, 24, 21);
  Label(c, 186, 346, "Rank", true, LabelGold);
  // Hit points.
  Label(c, 26, 368, "HP", true, LabelGold);
  Rect(c, 56, 368, 124, 16, C(GOLD, 8));
  Rect(c, 57, 369, 122, 14, OUTLINE);
  FillRect(c, 58, 370, 120, 12, CLEAR);
  Label(c, 24, 393, "Level", true, LabelGold);
  Label(c, 144, 393, "Next Exp", true, LabelGold);
  // The sword and shield lines are left open so that the town's highlight
  // of a line (drawn before this picture) shows through: only their labels
  // and icons are painted there, over the frame's own panel.
  FillRect(c, 27, 413, 280, 57, CLEAR);
  for (int k = 0; k < 16; ++k) {
    c.Put(33 + k, 436 - k, C(STEEL, 14));
    c.Put(34 + k, 436 - k, C(STEEL, 10));
  }
  Line(c, 33, 428, 41, 436, C(GOLD, 12));
  c.Put(32, 437, C(EARTH, 8));
  c.Put(31, 438, C(GOLD, 13));
  Label(c, 176, 425, "Hit", true, LabelGold);
  Label(c, 229, 425, "%", true, LabelCream);
  Label(c, 252, 425, "Atk", true, LabelGold);
  {
    Canvas shield(80, 80);
    FillPolygon(shield, {0, 0, 16, 0, 16, 9, 8, 19, 0, 9}, C(KORVEL, 9));
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 17; ++x)
        if (shield.At(x, y) && (!shield.At(x - 1, y) || !shield.At(x + 1, y) || !shield.At(x, y - 1) || !shield.At(x, y + 1)))
          shield.Put(x, y, C(GOLD, 12));
    for (int y = 3; y < 16; ++y) shield.PutOn(8, y, C(GREY, 15));
    for (int x = 3; x < 14; ++x) shield.PutOn(x, 7, C(GREY, 15));
    Outline(shield, OUTLINE, false);
    Blit(c, shield, 32, 446);
  }
  Label(c, 176, 454, "Def", true, LabelGold);
  Label(c, 229, 454, "%", true, LabelCream);
  // Mercenaries.
  Label(c, 334, 350, "Mercenaries", true, LabelCream);
  Label(c, 338, 381, "Soldiers", true, LabelGold);
  Label(c, 441, 381, "/", true, LabelCream);
  Label(c, 498, 381, "Archers", true, LabelGold);
  Label(c, 603, 381, "/", true, LabelCream);
  for (int i = 330; i < 622; ++i) c.Put(i, 405, C(STEEL, 5));
  // Territory: label, value's percent sign, a flag, the gauge hole.
  Label(c, 418, 413, "Territory", true, LabelGold);
  Label(c, 517, 417, "%", true, LabelCream);
  Line(c, 350, 415, 350, 446, C(EARTH, 9));
  FillRect(c, 351, 416, 22, 12, C(KORVEL, 9));
  FillRect(c, 351, 416, 22, 2, C(KORVEL, 12));
  for (int k = -2; k <= 2; ++k) {
    c.Put(362 + k, 422, C(GOLD, 14));
    c.Put(362, 422 + k, C(GOLD, 14));
  }
  Rect(c, 416, 426, 134, 20, C(GOLD, 8));
  Rect(c, 417, 427, 132, 18, OUTLINE);
  FillRect(c, 418, 428, 130, 16, CLEAR);
  Label(c, 370, 455, "Wars", true, LabelGold);
  Label(c, 488, 455, "Record", true, LabelGold);
  Label(c, 602, 455, "G", true, LabelCream);
  FillRect(c, 0, 0, 640, PANEL_TOP, CLEAR);
  return c;
}

Canvas LiveCountPanel() {
  Canvas c(162, 18);
  Plate(c, 0, 0, 162, 18, STEEL, 4);
  // Crossed swords, then a shield of each side before its number.
  Line(c, 5, 13, 15, 3, C(STEEL, 14));
  Line(c, 5, 3, 15, 13, C(STEEL, 14));
  auto shield = [&](int x, int ramp) {
    FillPolygon(c, {x + 0.0, 3, x + 11.0, 3, x + 11.0, 9, x + 5.5, 15, x + 0.0, 9}, C(ramp, 10));
    FillRect(c, x + 1, 4, 9, 2, C(ramp, 13));
    c.Put(x + 5, 8, C(GOLD, 14));
  };
  shield(30, KORVEL);
  shield(110, ENEMD);
  return c;
}

// An offer row of the shop: a gem at its left; an outline when pointed at.
Canvas OfferRow() {
  std::vector<Canvas> looks;
  for (int look = 0; look < 4; ++look) {
    Canvas c(292, 20);
    uint8_t gem = look == 0 ? C(STEEL, 7) : look == 1 ? C(GOLD, 12) : C(GREY, 15);
    FillPolygon(c, {0.5, 10, 3, 6.5, 5.5, 10, 3, 13.5}, gem);
    if (look >= 2) {
      uint8_t line = look == 2 ? C(GOLD, 13) : C(GREY, 15);
      for (int x = 8; x < 290; ++x) {
        c.Put(x, 0, line);
        c.Put(x, 19, line);
      }
      for (int y = 1; y < 19; ++y) c.Put(290, y, line);
      c.Put(7, 1, line);
      c.Put(7, 18, line);
      if (look == 3) {
        for (int x = 9; x < 289; ++x) c.Put(x, 1, C(GOLD, 11));
      }
    }
    looks.push_back(c);
  }
  return StackLooks(looks);
}

// The to-war and quit buttons of the command window: an icon and a word.
Canvas CommandButton(bool war) {
  std::vector<Canvas> looks;
  for (int look = 0; look < 4; ++look) {
    Canvas c(80, 80);
    int dy = look == 3 ? 1 : 0;
    int ramp = look == 0 ? STEEL : look == 2 ? GOLD : war ? ENEMD : EARTH;
    int base = look == 0 ? 5 : look == 2 ? 9 : look == 3 ? 6 : 7;
    Plate(c, 3, 4 + dy, 74, 72, ramp, base);
    if (look == 2) Rect(c, 2, 3, 76, 74, C(GOLD, 15));
    uint8_t metal = look == 0 ? C(STEEL, 10) : C(STEEL, 15), hilt = look == 0 ? C(STEEL, 8) : C(GOLD, 13);
    if (war) {
      for (int k = 0; k < 30; ++k) {
        c.Put(24 + k, 14 + k + dy, metal);
        c.Put(25 + k, 14 + k + dy, C(STEEL, 9));
        c.Put(55 - k, 14 + k + dy, metal);
        c.Put(56 - k, 14 + k + dy, C(STEEL, 9));
      }
      Line(c, 46, 38 + dy, 54, 46 + dy, hilt);
      Line(c, 26, 46 + dy, 34, 38 + dy, hilt);
    } else {
      // A gate with an open door.
      FillRect(c, 26, 16 + dy, 28, 30, look == 0 ? C(STEEL, 6) : C(SAND, 10));
      FillEllipse(c, 40, 26 + dy, 8, 8, look == 0 ? C(STEEL, 2) : C(EARTH, 2));
      FillRect(c, 32, 26 + dy, 17, 20, look == 0 ? C(STEEL, 2) : C(EARTH, 2));
      FillRect(c, 24, 12 + dy, 32, 4, look == 0 ? C(STEEL, 7) : C(SAND, 12));
      for (int k = 24; k < 56; k += 6) FillRect(c, k, 9 + dy, 3, 3, look == 0 ? C(STEEL, 7) : C(SAND, 12));
    }
    Lettering(c, SANS_BOLD, 14, war ? "To War" : "Quit", 40, 52 + dy, look == 0 ? ButtonDim : ButtonInk, OUTLINE,
              false);
    looks.push_back(c);
  }
  return StackLooks(looks);
}

// A bright band that the game pulses under a group of rows.
Canvas Overlay(int x, int y, int w, int h, bool ring) {
  Canvas c(640, 480);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      int d = std::min({i - x, x + w - 1 - i, j - y, y + h - 1 - j});
      if (ring && d > 7) continue;
      c.Put(i, j, C(GOLD, ring ? 13 - d : std::min(11, 7 + d)));
    }
  return c;
}

// A house front: wall, timber, roof, windows and a door.
void House(Canvas& c, int x, int base, int w, int h, int wall, int roof, uint32_t seed) {
  for (int j = base - h; j < base; ++j)
    for (int i = x; i < x + w; ++i)
      c.Put(i, j, C(wall, Dither(10.5 + (Hash01(i, j, seed) - 0.5) * 1.2 - (i - x > w - 4 ? 2 : 0), i, j)));
  for (int i = x; i < x + w; i += 9) Line(c, i, base - h, i, base - 1, C(EARTH, 4));
  Line(c, x, base - h / 2, x + w - 1, base - h / 2, C(EARTH, 4));
  int roofH = w / 2;
  // The roof is shaped on a layer of its own and its courses of tiles laid on
  // that layer only: the sky behind is already painted, so laying them on the
  // picture itself would run them across the sky around the roof.
  Canvas roofShape(c.w, c.h);
  FillPolygon(roofShape, {x - 4.0, base - h + 0.0, x + w + 4.0, base - h + 0.0, x + w / 2.0, base - h - roofH + 0.0},
              C(roof, 8));
  for (int j = base - h - roofH; j < base - h; j += 3)
    for (int i = x - 4; i < x + w + 4; ++i) roofShape.PutOn(i, j, C(roof, 6));
  for (int i = x - 4; i < x + w + 4; ++i) roofShape.Put(i, base - h, C(roof, 4));
  Blit(c, roofShape, 0, 0);
  // Windows lit warm, a door in the middle.
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < w / 14; ++k) {
      int wx = x + 5 + k * 14, wy = base - h + 6 + row * (h / 2);
      if (wx + 6 > x + w - 3) continue;
      FillRect(c, wx, wy, 6, 7, Hash01(wx, wy, seed) < 0.5 ? C(GOLD, 12) : C(STEEL, 4));
      Rect(c, wx - 1, wy - 1, 8, 9, C(EARTH, 3));
    }
  FillRect(c, x + w / 2 - 4, base - 14, 9, 14, C(EARTH, 4));
  Rect(c, x + w / 2 - 5, base - 15, 11, 15, C(EARTH, 2));
}

void TownSky(Canvas& c, bool dusk) {
  for (int y = WINDOW_TOP; y < WINDOW_BOTTOM; ++y)
    for (int x = WINDOW_LEFT; x < WINDOW_RIGHT; ++x) {
      double t = (y - WINDOW_TOP) / 200.0;
      double cloud = ValueNoise(x * 0.4, y * 1.5, 22, dusk ? 51 : 52);
      if (dusk) c.Put(x, y, C(FIRE, Dither(std::clamp(6 + t * 8 + (cloud - 0.5) * 3, 4.0, 14.0), x, y)));
      else c.Put(x, y, C(CYAN, Dither(std::clamp(13.5 - t * 3 + (cloud > 0.62 ? 2.5 : 0), 8.0, 15.0), x, y)));
    }
}

// The town seen from the road at dusk, as the player arrives or leaves.
Canvas TownFromRoad() {
  Canvas c(640, TOWN_BAND);
  for (int y = WINDOW_TOP; y < WINDOW_BOTTOM; ++y)
    for (int x = WINDOW_LEFT; x < WINDOW_RIGHT; ++x) {
      double t = (y - WINDOW_TOP) / 190.0;
      double cloud = ValueNoise(x * 0.3, y * 1.8, 20, 55) * 0.75 + ValueNoise(x * 0.5, y * 2.5, 8, 56) * 0.25;
      double streak = std::clamp((cloud - 0.55) * 4.0, 0.0, 1.0);
      if (t < 0.45) c.Put(x, y, C(VIOLET, Dither(3.0 + t * 12 + streak * 2, x, y)));
      else c.Put(x, y, C(FIRE, Dither(std::clamp(6.5 + (t - 0.45) * 12 + streak * 1.5, 5.0, 14.0), x, y)));
    }
  // Far hills in the haze, then the green slope the town stands on.
  for (int x = WINDOW_LEFT; x < WINDOW_RIGHT; ++x) {
    int far = 176 + static_cast<int>(22 * ValueNoise(x, 0, 60, 57));
    for (int y = far; y < WINDOW_BOTTOM; ++y) c.Put(x, y, C(VIOLET, Dither(5.0 + (y - far) * 0.01, x, y)));
    int hill = 206 + static_cast<int>(18 * ValueNoise(x, 3, 90, 53));
    for (int y = hill; y < WINDOW_BOTTOM; ++y) {
      double n = ValueNoise(x, y * 2, 10, 58);
      c.Put(x, y, C(MOSS, Dither(std::clamp(6.0 + (y - hill) * 0.035 + (n - 0.5) * 2, 3.0, 11.0), x, y)));
    }
  }
  // Roofs of the town above its wall, a keep in the middle.
  const int wallTop = 168, wallBottom = 222;
  for (int k = 0; k < 9; ++k) {
    int hx = 176 + k * 32 + static_cast<int>(Hash01(k, 1, 59) * 8), top = 138 + static_cast<int>(Hash01(k, 2, 59) * 18);
    FillRect(c, hx, top, 22, wallTop - top, C(SAND, 10));
    FillRect(c, hx + 16, top, 6, wallTop - top, C(SAND, 8));
    // Each roof on a layer of its own, so its eaves stay on the roof and do
    // not run out into the sky already painted behind it.
    Canvas roofShape(c.w, c.h);
    FillPolygon(roofShape, {hx - 3.0, top + 0.0, hx + 25.0, top + 0.0, hx + 11.0, top - 14.0},
                C(k % 3 ? ENEMD : EARTH, 8));
    for (int i = hx - 3; i < hx + 26; ++i) roofShape.PutOn(i, top - 1, C(k % 3 ? ENEMD : EARTH, 5));
    Blit(c, roofShape, 0, 0);
    FillRect(c, hx + 5, top + 6, 4, 5, C(GOLD, 13));
  }
  FillRect(c, 300, 96, 40, wallTop - 96, C(SAND, 10));
  FillRect(c, 300, 96, 8, wallTop - 96, C(SAND, 12));
  for (int i = 298; i < 342; i += 7) FillRect(c, i, 90, 4, 6, C(SAND, 10));
  FillRect(c, 316, 110, 6, 10, OUTLINE);
  Line(c, 320, 62, 320, 90, C(EARTH, 4));
  FillRect(c, 321, 63, 16, 10, C(KORVEL, 10));
  FillRect(c, 321, 63, 16, 2, C(KORVEL, 13));
  // The wall and its towers.
  for (int y = wallTop; y < wallBottom; ++y)
    for (int x = 150; x < 490; ++x) {
      bool joint = (y - wallTop) % 7 == 0 || (x + ((y - wallTop) / 7) * 5) % 12 == 0;
      c.Put(x, y, joint ? C(SAND, 7) : C(SAND, Dither(9.2 + Hash01(x / 4, y / 4, 60), x, y)));
    }
  for (int i = 150; i < 490; i += 8) FillRect(c, i, wallTop - 6, 5, 6, C(SAND, 9));
  for (int tx : {140, 226, 386, 470}) {
    for (int y = 128; y < wallBottom + 4; ++y)
      for (int x = tx; x < tx + 30; ++x) c.Put(x, y, C(SAND, x < tx + 7 ? 12 : x > tx + 23 ? 8 : 10));
    for (int i = tx - 2; i < tx + 32; i += 7) FillRect(c, i, 121, 4, 7, C(SAND, 10));
    FillRect(c, tx + 13, 146, 4, 9, OUTLINE);
    Line(c, tx + 15, 98, tx + 15, 121, C(EARTH, 4));
    FillRect(c, tx + 16, 99, 12, 8, C(KORVEL, 10));
    FillRect(c, tx + 16, 99, 12, 2, C(KORVEL, 13));
  }
  // The gate, lit from inside.
  FillEllipse(c, 320, 198, 17, 18, C(EARTH, 2));
  FillRect(c, 303, 198, 35, wallBottom - 198, C(EARTH, 2));
  FillEllipse(c, 320, 203, 11, 12, C(FIRE, 10));
  FillRect(c, 309, 203, 23, wallBottom - 203, C(FIRE, 10));
  // The road winding down to the player, with worn ruts.
  for (int y = wallBottom; y < WINDOW_BOTTOM; ++y) {
    double t = (y - wallBottom) / 114.0;
    int half = 16 + static_cast<int>(t * 90);
    int mid = 320 + static_cast<int>(std::sin(t * 2.4) * 46 * t);
    for (int x = mid - half; x <= mid + half; ++x) {
      double u = std::fabs(x - mid) / half;
      int step = Dither(10.5 - u * 2 + Hash01(x, y, 54) * 1.2, x, y);
      if (std::fabs(u - 0.45) < 0.06) step -= 2;
      c.Put(x, y, C(SAND, step));
    }
  }
  FillRect(c, 0, 0, 640, WINDOW_TOP, CLEAR);
  return c;
}

// Inside the walls: the market street, the smithy's sign on the right.
Canvas TownStreet() {
  Canvas c(640, TOWN_BAND);
  TownSky(c, false);
  int street = 250;
  House(c, 40, street, 70, 90, SAND, ENEMD, 70);
  House(c, 118, street, 60, 110, SAND, EARTH, 71);
  House(c, 186, street, 80, 84, SAND, ENEMD, 72);
  House(c, 274, street, 62, 120, SAND, EARTH, 73);
  House(c, 344, street, 70, 96, SAND, ENEMD, 74);
  // The shop: bigger, with a hanging sign of sword and shield.
  House(c, 430, street, 150, 130, SAND, EARTH, 75);
  Line(c, 470, 150, 520, 150, C(EARTH, 3));
  Line(c, 470, 151, 520, 151, C(EARTH, 5));
  FillRect(c, 482, 154, 36, 30, C(EARTH, 8));
  Rect(c, 482, 154, 36, 30, C(EARTH, 3));
  Line(c, 488, 152, 488, 154, C(STEEL, 6));
  Line(c, 512, 152, 512, 154, C(STEEL, 6));
  FillPolygon(c, {488, 158, 500, 158, 500, 168, 494, 176, 488, 168}, C(KORVEL, 10));
  for (int k = 0; k < 16; ++k) c.Put(502 + k / 2, 176 - k, C(STEEL, 14));
  for (int y = street; y < WINDOW_BOTTOM; ++y)
    for (int x = WINDOW_LEFT; x < WINDOW_RIGHT; ++x) {
      bool joint = (y - street) % 9 == 0 || (x + ((y - street) / 9) * 7) % 16 == 0;
      c.Put(x, y, joint ? C(SAND, 5) : C(SAND, Dither(9 + Hash01(x / 3, y / 3, 76) * 2, x, y)));
    }
  // Banners of Korvel along the street.
  for (int bx : {150, 300, 560}) {
    Line(c, bx, 120, bx, street, C(EARTH, 3));
    FillRect(c, bx + 1, 122, 14, 34, C(KORVEL, 9));
    FillRect(c, bx + 1, 122, 3, 34, C(KORVEL, 12));
    for (int k = -3; k <= 3; ++k) {
      c.Put(bx + 8 + k, 136, C(GOLD, 14));
      c.Put(bx + 8, 136 + k, C(GOLD, 14));
    }
  }
  FillRect(c, 0, 0, 640, WINDOW_TOP, CLEAR);
  return c;
}

}  // namespace

Bank PaintMain() {
  Canvas master = FrameMaster();
  Canvas frame0 = master;
  Canvas top = Crop(master, 0, 0, 640, TOWN_BAND);
  Bank b{"mainBG", {}};
  b.frames.push_back(frame0);                        // 0 the screen frame
  b.frames.push_back(TownFromRoad());                // 1 town, arriving and leaving
  b.frames.push_back(StatusPanel(master));           // 2 status panel
  b.frames.push_back(top);                           // 3 top of the frame
  b.frames.push_back(LiveCountPanel());              // 4 live counts
  b.frames.push_back(TownStreet());                  // 5 town
  b.frames.push_back(OfferRow());                    // 6 offer row button
  b.frames.push_back(CommandButton(true));           // 7 to war
  b.frames.push_back(CommandButton(false));          // 8 quit
  b.frames.push_back(Overlay(86, 78, 300, 90, false));    // 9 sword rows
  b.frames.push_back(Overlay(86, 196, 300, 90, false));   // 10 shield rows
  b.frames.push_back(Overlay(425, 238, 178, 98, true));   // 11 command window
  return b;
}

}  // namespace art
