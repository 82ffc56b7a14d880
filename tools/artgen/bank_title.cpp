// title.v12: the title picture (a fortress against a burning dusk, the name in
// gold, a dark foot for the credit lines), the three button strips, empty
// frames 4-9 and the opening picture.
#include <algorithm>
#include <cmath>

#include "tools/artgen/banks.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/palette.h"

namespace art {
namespace {

// Picks the gold step for one row of the name from its fraction down the glyph box: bright at the
// top, darkest between 58% and 70%, then back up to step 12 at the foot. With 100 rows, row 50
// gives t = 0.5 and step 12, and row 65 gives step 10.
uint8_t TitleGold(int row, int rows) {
  double t = static_cast<double>(row) / rows;
  if (t < 0.30) return C(GOLD, 15);
  if (t < 0.45) return C(GOLD, 14);
  if (t < 0.58) return C(GOLD, 12);
  if (t < 0.70) return C(GOLD, 10);
  return C(GOLD, 12);
}

// Ink for Lettering: grey 15 on the upper half of the rows, sand 14 below.
uint8_t Cream(int row, int rows) { return row < rows / 2 ? C(GREY, 15) : C(SAND, 14); }
uint8_t Dim(int, int) { return C(GREY, 8); }
uint8_t Ink(int, int) { return C(EARTH, 2); }
uint8_t RedInk(int, int) { return C(ENEMD, 6); }

// Dusk sky: violet above, fire at the horizon, long streaks of cloud.
uint8_t Sky(int x, int y, int horizon) {
  // The sky is painted 40 rows past the horizon, so t goes above 1 there; the fire branch clamps
  // the step.
  double t = static_cast<double>(y) / horizon;  // 0 top, 1 horizon
  double cloud = ValueNoise(x * 0.3, y * 1.8, 20, 11) * 0.75 + ValueNoise(x * 0.5, y * 2.5, 8, 12) * 0.25;
  // Cloud values up to 0.55 leave no streak, and values from 0.80 give a full one.
  double streak = std::clamp((cloud - 0.55) * 4.0, 0.0, 1.0);
  if (t < 0.55) {
    // For example, t = 0.5 with no streak gives step 7.0; a streak can push it past 9.4, where it
    // is clamped.
    double v = 1.0 + t * 12 + streak * 2.0;
    return C(VIOLET, Dither(std::clamp(v, 0.0, 9.4), x, y));
  }
  double u = (t - 0.55) / 0.45;
  // In the first 18% of the lower band, Dither of u / 0.18 reaches 1 on more and more pixels as u
  // grows. Those pixels take fire and the rest stay violet, so the boundary is a dither and not a
  // line.
  if (u < 0.18) {
    // Where violet turns to fire, the two meet in an even dither.
    return Dither(u / 0.18 + streak * 0.3, x, y) >= 1 ? C(FIRE, 6 + static_cast<int>(streak * 2))
                                                       : C(VIOLET, Dither(7.6 + streak * 2, x, y));
  }
  // At the horizon (u = 1, no streak) v is 14. At row 340, u is about 1.30 and v about 16.4, which
  // the clamp caps at 14.4.
  double v = 6.0 + u * 8.0 + streak * 1.5;
  return C(FIRE, Dither(std::clamp(v, 5.0, 14.4), x, y));
}

void Castle(Canvas& c, int baseY) {
  uint8_t dark = C(VIOLET, 1), edge = C(VIOLET, 3);
  // Each tower is a dark block from top down to baseY, with merlons 2 wide every 4 pixels above
  // it.
  auto tower = [&](int x, int w, int top, bool roof) {
    FillRect(c, x, top, w, baseY - top, dark);
    for (int k = 0; k < w; k += 4) FillRect(c, x + k, top - 3, 2, 3, dark);
    if (roof) {
      // A roof is a triangle 1.2 times the tower width high. A 26-wide tower gets a peak 31.2 rows
      // above the merlons, and a Korvel flag flies from a 10-row pole on that peak.
      std::vector<double> p = {x - 2.0, top - 3.0, x + w + 2.0, top - 3.0, x + w / 2.0, top - 3.0 - w * 1.2};
      FillPolygon(c, p, dark);
      int px = x + w / 2;
      Line(c, px, static_cast<int>(top - 3 - w * 1.2) - 10, px, static_cast<int>(top - 3 - w * 1.2), dark);
      FillRect(c, px + 1, static_cast<int>(top - 3 - w * 1.2) - 10, 8, 5, C(KORVEL, 9));
      FillRect(c, px + 1, static_cast<int>(top - 3 - w * 1.2) - 10, 8, 1, C(KORVEL, 12));
    }
    // One window slot every 16 rows; a slot is lit only where Hash01 falls below 0.55.
    for (int k = 0; k < (baseY - top) / 16; ++k)
      if (Hash01(x, k, 3) < 0.55) FillRect(c, x + w / 2 - 1, top + 8 + k * 16, 2, 4, C(GOLD, 13));
    // The tower's left column is drawn a step lighter, as the edge facing the light.
    for (int j = top; j < baseY; ++j) c.Put(x, j, edge);
  };
  tower(200, 26, 232, true);
  tower(236, 60, 262, false);
  tower(262, 30, 214, true);
  tower(300, 24, 244, true);
  tower(330, 70, 272, false);
  tower(392, 22, 236, true);
  // The curtain wall from x 226 to 406 joins the towers, with its own merlons along row 266.
  FillRect(c, 226, 270, 180, baseY - 270, dark);
  for (int k = 226; k < 406; k += 6) FillRect(c, k, 266, 3, 4, dark);
  // The gate, lit from inside.
  FillEllipse(c, 296, 292, 10, 12, C(FIRE, 9));
  FillRect(c, 286, 292, 20, 14, C(FIRE, 9));
  FillEllipse(c, 296, 292, 7, 9, C(FIRE, 12));
  FillRect(c, 289, 292, 14, 14, C(FIRE, 12));
}

Canvas TitleBackground() {
  Canvas c(640, 480);
  const int horizon = 300;
  for (int y = 0; y < horizon + 40; ++y)
    for (int x = 0; x < 640; ++x) c.Put(x, y, Sky(x, y, horizon));
  // The sun sinking behind the hills.
  for (int y = 220; y < 330; ++y)
    for (int x = 420; x < 560; ++x) {
      // Inside radius 30 the sun is solid step 15. From 30 to 40 it fades by dither, to about step
      // 13 at the rim. The hills painted next cover its lower part.
      double d = std::hypot(x - 488.0, y - 296.0);
      if (d < 40) c.Put(x, y, C(FIRE, d < 30 ? 15 : Dither(15 - (d - 30) * 0.2, x, y)));
    }
  // Far hills, near hills.
  for (int x = 0; x < 640; ++x) {
    int far = 282 + static_cast<int>(24 * ValueNoise(x, 0, 70, 21) - 12 * ValueNoise(x, 5, 25, 22));
    for (int y = far; y < 480; ++y) c.Put(x, y, C(VIOLET, Dither(3.2 + (y - far) * 0.02, x, y)));
    // The near ridge is lowered 22 rows between x 180 and 440, where the castle stands.
    int nearTop = 322 + static_cast<int>(30 * ValueNoise(x, 9, 90, 23)) - (x > 180 && x < 440 ? 22 : 0);
    for (int y = nearTop; y < 480; ++y) c.Put(x, y, C(VIOLET, y < nearTop + 2 ? 3 : 1));
  }
  Castle(c, 320);
  // A line of spears and banners on the near ridge.
  for (int x = 12; x < 630; x += 7) {
    // The same formula as nearTop, so each spear stands on the ridge. The two must change
    // together.
    int top = 322 + static_cast<int>(30 * ValueNoise(x, 9, 90, 23)) - (x > 180 && x < 440 ? 22 : 0);
    // No spears in front of the castle.
    if (x > 170 && x < 450) continue;
    int h = 16 + static_cast<int>(Hash01(x, 1, 8) * 8);
    Line(c, x, top - h, x, top, C(VIOLET, 2));
    c.Put(x, top - h - 1, C(STEEL, 12));
    if (Hash01(x, 2, 8) < 0.16) {
      // Banners left of the centre line are Korvel's and those to the right are Enemd's.
      int ramp = x < 320 ? KORVEL : ENEMD;
      FillRect(c, x + 1, top - h, 7, 5, C(ramp, 9));
      FillRect(c, x + 1, top - h, 7, 1, C(ramp, 12));
    }
  }
  // Dark foot for the credits.
  for (int y = 410; y < 480; ++y)
    for (int x = 0; x < 640; ++x) c.Put(x, y, (Hash01(x, y, 9) < 0.04) ? C(VIOLET, 2) : C(VIOLET, 1));
  for (int x = 0; x < 640; ++x) c.Put(x, 412, C(GOLD, 7));
  // The name.
  Mask name = RenderText(SERIF_BOLD, 104, "KORVEL", false);
  // The ink box starts inverted. Only mask values of 110 and up count as ink, so faint edge pixels
  // do not widen it. If no pixel counts, top stays above bottom and no glyph row is painted.
  int left = name.w, right = 0, top = name.h, bottom = 0;
  for (int y = 0; y < name.h; ++y)
    for (int x = 0; x < name.w; ++x)
      if (name.At(x, y) >= 110) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // The 4-pixel margin on each side leaves room for the outlines.
  Canvas glyphs(name.w + 8, name.h + 8);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < name.w; ++x)
      if (name.At(x, y) >= 110) glyphs.Put(x + 4, y + 4, TitleGold(y - top, bottom - top + 1));
  // An engraved line through the letters catches the light.
  for (int x = 0; x < glyphs.w; ++x) glyphs.PutOn(x, top + 4 + (bottom - top) * 2 / 5, C(GOLD, 15));
  Outline(glyphs, C(FIRE, 4), false);
  Outline(glyphs, OUTLINE, true);
  Outline(glyphs, OUTLINE, false);
  // The +4 margin is taken back out, so the centre of the ink box lands on x = 320. The top ink
  // row lands on row 44 (gy + top + 4).
  int gx = 320 - (left + right) / 2 - 4, gy = 40 - top;
  // A shadow first, then the letters.
  for (int y = 0; y < glyphs.h; ++y)
    for (int x = 0; x < glyphs.w; ++x)
      if (glyphs.At(x, y)) c.Put(gx + x + 4, gy + y + 5, C(VIOLET, 0));
  Blit(c, glyphs, gx, gy);
  // The subtitle starts 14 rows below the last ink row of the name (gy + bottom + 4 + 14).
  Lettering(c, SERIF_BOLD, 17, "THE WAR OF KORVEL AND ENEMD", 320, gy + bottom + 18, Cream, OUTLINE, false);
  return c;
}

// One look of a title button: a bronze plate with its word.
Canvas TitleButtonLook(const std::string& word, int look) {
  Canvas c(168, 32);
  // The looks follow StackLooks' order. Look 0 (disabled) is dull steel, 1 (normal) is earth 8, 2
  // (hover) is gold, and 3 (pressed) is darker earth shifted down one row by dy.
  int ramp = look == 0 ? STEEL : look == 2 ? GOLD : EARTH;
  int base = look == 0 ? 5 : look == 1 ? 8 : look == 2 ? 9 : 6;
  int dy = look == 3 ? 1 : 0;
  Plate(c, 4, 2 + dy, 160, 27, ramp, base);
  // Diamonds at both ends.
  for (int side : {12, 155}) {
    std::vector<double> d = {side - 4.0, 15.5 + dy, side + 0.5, 11.0 + dy, side + 5.0, 15.5 + dy, side + 0.5, 20.0 + dy};
    FillPolygon(c, d, look == 0 ? C(STEEL, 9) : look == 2 ? C(GREY, 15) : C(GOLD, 13));
  }
  // Only the hover look gets the double gold frame.
  if (look == 2) {
    Rect(c, 2, 0, 164, 31, C(GOLD, 15));
    Rect(c, 3, 1, 162, 29, C(GOLD, 11));
  }
  uint8_t (*ink)(int, int) = look == 0 ? Dim : Cream;
  // The word is centred on x = 84, the plate's middle.
  Lettering(c, SERIF_BOLD, 18, word, 84, 5 + dy, ink, OUTLINE, false);
  return c;
}

Canvas TitleButton(const std::string& word) {
  std::vector<Canvas> looks;
  for (int look = 0; look < 4; ++look) looks.push_back(TitleButtonLook(word, look));
  return StackLooks(looks);
}

// The opening: a parchment telling how the war stands.
Canvas OpeningPicture() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) c.Put(x, y, Hash01(x, y, 31) < 0.03 ? C(VIOLET, 2) : BLACK);
  const int x0 = 70, y0 = 40, w = 500, h = 400;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // edge is the distance to the nearest border over 40. The outer 40 pixels darken by up to
      // 3.5 steps: a border pixel gets -3.5, and one 20 pixels in gets -1.75.
      double edge = std::min({x - x0, x0 + w - 1 - x, y - y0, y0 + h - 1 - y}) / 40.0;
      double n = ValueNoise(x, y, 24, 33) * 0.7 + ValueNoise(x, y, 6, 34) * 0.3;
      double v = 11.5 + (n - 0.5) * 2.4 - (edge < 1 ? (1 - edge) * 3.5 : 0);
      c.Put(x, y, C(SAND, Dither(v, x, y)));
    }
  Rect(c, x0, y0, w, h, C(EARTH, 3));
  Rect(c, x0 + 8, y0 + 8, w - 16, h - 16, C(EARTH, 6));
  // Rolled ends.
  for (int yy : {y0 - 6, y0 + h - 6}) {
    for (int y = yy; y < yy + 12; ++y)
      for (int x = x0 - 12; x < x0 + w + 12; ++x)
        c.Put(x, y, C(SAND, 6 + static_cast<int>(6 * std::sin((y - yy) / 12.0 * M_PI))));
    Rect(c, x0 - 12, yy, w + 24, 12, C(EARTH, 3));
  }
  // Crossed swords above the heading.
  for (int k = 0; k < 40; ++k) {
    // Both blades drop about 3 rows for every 4 across and cross at k = 20, x = 320.
    c.Put(300 + k, 70 + k / 2 + k / 4, C(STEEL, 5));
    c.Put(340 - k, 70 + k / 2 + k / 4, C(STEEL, 5));
  }
  Lettering(c, SERIF_BOLD, 30, "KORVEL", 320, 100, Ink, 0, false);
  Lettering(c, SERIF_BOLD, 15, "- the year of the long war -", 320, 142, RedInk, 0, false);
  const char* lines[] = {"Year after year the armies of Enemd have pressed",
                         "on the land of Korvel. Its towns lie in ruins and",
                         "its last banners fly over broken walls.",
                         "",
                         "You are one soldier of Korvel. Fight in its wars,",
                         "earn gold and better arms, lead your own band of",
                         "hired soldiers and archers, and strike down the",
                         "generals of Enemd.",
                         "",
                         "Win the land back, and Korvel will rise again."};
  int y = 180;
  for (const char* line : lines) {
    // Empty lines draw nothing but still advance y, leaving a paragraph gap. The tenth line lands
    // at y = 378, above the closing line at 408.
    if (*line) Lettering(c, SERIF_BOLD, 15, line, 320, y, Ink, 0, false);
    y += 22;
  }
  Lettering(c, SERIF_BOLD, 14, "- Click to set out -", 320, 408, RedInk, 0, false);
  return c;
}

}  // namespace

Bank PaintTitle() {
  Bank b{"title", {}};
  b.frames.push_back(TitleBackground());
  b.frames.push_back(TitleButton("New Game"));
  b.frames.push_back(TitleButton("Continue"));
  b.frames.push_back(TitleButton("Quit"));
  // The 1 x 1 placeholders keep the opening picture at index 10. They bring the frame count to 11,
  // the TITLE_FRAMES the game relies on.
  for (int i = 4; i < 10; ++i) b.frames.push_back(Canvas(1, 1));  // unused, empty
  b.frames.push_back(OpeningPicture());
  return b;
}

}  // namespace art
