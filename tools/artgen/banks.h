// Every bank the game loads, as the painters make them: a name, the archive
// file name and its frames in order.
#pragma once
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace art {

struct Bank {
  std::string name;  // folder of its PNGs and the .v12 file name without ".v12"
  std::vector<Canvas> frames;
};

// Frame counts the game relies on.
enum : int {
  SYS_FRAMES = 19,
  GLYPH_FRAMES = 68,
  DIGIT_FRAMES = 20,
  TITLE_FRAMES = 11,
  MAIN_FRAMES = 12,
  CHR_FRAMES = 11,
  BG_FRAMES = 9,
  YA_FRAMES = 8,
  FORM_FRAMES = 9,
  EN_FRAMES = 8,
};

// Geometry the game fixes: a cell picture drawn at (X, Y) is centred on
// (X + 40, Y + 40); the field view is 32-pixel cells seen through the screen
// frame's window.
constexpr int CELL = 32;
constexpr int CELL_CENTRE = 40;
constexpr int WINDOW_LEFT = 32;
constexpr int WINDOW_TOP = 16;
constexpr int WINDOW_RIGHT = 608;   // first column right of the window
constexpr int WINDOW_BOTTOM = 336;  // first row below the window
constexpr int TOWN_BAND = 339;      // rows of the town pictures and the top frame
constexpr int PANEL_TOP = 339;      // first row of the status panel picture

Bank PaintSys();
Bank PaintTitle();
Bank PaintMain();
Bank PaintChr(bool facingRight);
Bank PaintBg();
Bank PaintYa();
Bank PaintForm();
Bank PaintEn();
// The window icon, 32 x 32 in palette colours.
Canvas PaintIcon();

// Shared by several painters.
// A button strip: four looks (disabled, normal, hover, pressed) stacked.
Canvas StackLooks(const std::vector<Canvas>& looks);
// A bevelled plate with a dark rim, in the steps of one ramp.
void Plate(Canvas& c, int x, int y, int w, int h, int ramp, int base);
// Writes text with a mask of the given face into c, centred on cx.
void Lettering(Canvas& c, int face, int pixels, const std::string& text, int cx, int y, uint8_t (*ink)(int, int),
               uint8_t rim, bool shadowOnly);
// Bayer-dithered choice between colour steps: value in [0, n - 1] as a float.
int Dither(double value, int x, int y);

}  // namespace art
