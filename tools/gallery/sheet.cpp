// The contact sheet: every frame of every bank on a checkered ground, each
// with its number, the big pictures at a quarter of their size.
#include <cstring>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "tools/gallery/gallery.h"

namespace gallery {

// Runs the layout twice: pass 0 only measures, to find the sheet's final height; pass 1 fills a
// 1280-wide checkered sheet and draws into it. Each bank is loaded once per pass, and any load
// failure returns false.
bool SaveContactSheet(const std::string& path, const std::string& stage) {
  const char* names[] = {"sys", "font_n", "font_s", "num_n", "title", "mainBG", "chr", "chrH", "bg", "ya", "form", "en"};
  const int width = 1280;
  // Lay out first, to know the height, then draw.
  for (int pass = 0; pass < 2; ++pass) {
    static std::vector<uint8_t> pixels;
    static Surface sheet;
    // Being static, height keeps pass 0's result for pass 1's allocation.
    static int height = 0;
    if (pass == 1) {
      pixels.assign(static_cast<size_t>(width) * height, 0);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = ((x / 8 + y / 8) % 2) ? 18 : 20;
      sheet = Surface{pixels.data(), 0, 0, width, height, -1};
    }
    int y = 8;
    for (const char* name : names) {
      CV12 bank;
      if (!LoadStageBank(stage, name, &bank)) return false;
      if (pass == 1) {
        FillRect(&sheet, 0, y, width, 18, 16);
        DrawText(&sheet, 8, y + 1, (std::string(name) + ".v12").c_str(), FONT_NORMAL);
      }
      y += 22;
      int x = 8, rowH = 0;
      for (int f = 0; f < bank.NumFrames(); ++f) {
        V12FrameInfo info = bank.FrameInfo(f);
        // A frame over 200 pixels on either side is drawn at a quarter size; a 640 × 480 frame
        // becomes 160 × 120, in a cell 166 wide.
        bool big = info.width > 200 || info.height > 200;
        int w = big ? info.width / 4 : info.width, h = big ? info.height / 4 : info.height;
        // Each cell is at least 24 wide plus a 6-pixel gap, so a 16-wide frame takes 30.
        int cellW = std::max(w, 24) + 6;
        if (x + cellW > width) {
          x = 8;
          // The 18 pixels below each row leave room for the frame numbers.
          y += rowH + 18;
          rowH = 0;
        }
        if (pass == 1) {
          if (big) bank.DrawScaled(w, h, &sheet, x, y, f);
          else bank.Draw(&sheet, &sheet, x, y, f);
          DrawNumber(&sheet, x, y + h + 1, f, FONT_SMALL, ALIGN_LEFT);
        }
        x += cellW;
        rowH = std::max(rowH, h);
      }
      y += rowH + 24;
    }
    height = y;
    if (pass == 1) return SavePng(path, sheet);
  }
  return false;
}

}  // namespace gallery
