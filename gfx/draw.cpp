// Rectangle primitives, framed windows and the blinking system cell.
#include "gfx/draw.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gfx/framebuffer.h"
#include "gfx/v12.h"


namespace {

// The window tiles of BankSys.
enum : int {
  TILE_TOP_LEFT = 0,
  TILE_TOP_RIGHT = 1,
  TILE_BOTTOM_LEFT = 2,
  TILE_BOTTOM_RIGHT = 3,
  TILE_HORIZONTAL = 4,
  TILE_VERTICAL = 5,
  TILE = 8,
  WINDOW_MIN = 24,
  // Cells above this one are pointers whose hot spot is 16 pixels in.
  CELL_LAST_PLAIN = 7,
  CELL_HOT_SPOT = 16,
  CELL_ALWAYS_BLINKS = 7,
};

constexpr int STYLE_TINTS[WINDOW_STYLE_COUNT] = {13, 11, 9, 10, 5, 1};

// A rectangle cut to the target picture; false when nothing of it remains.
struct Span {
  int x0, y0, x1, y1;  // columns x0..x1-1, rows y0..y1-1
};
bool CutToTarget(const Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, Span* out) {
  if (!target || !target->pixels || w <= 0 || h <= 0) return false;
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(x + w, target->width), y1 = std::min<int64_t>(y + h, target->height);
  if (x0 >= x1 || y0 >= y1) return false;
  *out = Span{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  return true;
}

uint8_t* PixelAt(const Surface* target, int x, int y) {
  return target->pixels + static_cast<ptrdiff_t>(y) * target->width + x;
}

void FillSpan(const Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, uint8_t colour) {
  Span s;
  if (!CutToTarget(target, x, y, w, h, &s)) return;
  for (int row = s.y0; row < s.y1; ++row) std::memset(PixelAt(target, s.x0, row), colour, s.x1 - s.x0);
}

void RemapSpan(const Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, const uint8_t* table) {
  Span s;
  if (!table || !CutToTarget(target, x, y, w, h, &s)) return;
  for (int row = s.y0; row < s.y1; ++row) {
    uint8_t* p = PixelAt(target, s.x0, row);
    for (int i = 0, n = s.x1 - s.x0; i < n; ++i) p[i] = table[p[i]];
  }
}

// The first of the tiles at first, first + 8, ... up to last that can touch
// columns or rows from 0 on: tiles wholly before 0 draw nothing anyway.
int64_t FirstVisibleTile(int64_t first) {
  if (first >= -TILE) return first;
  return first + (-TILE - first) / TILE * TILE;
}

}  // namespace

int WindowTint(int style) {
  return STYLE_TINTS[style >= 0 && style < WINDOW_STYLE_COUNT ? style : WINDOW_GREEN];
}

void FillRect(const Surface* target, int x, int y, int w, int h, uint8_t colour) {
  FillSpan(target, x, y, w, h, colour);
}

void DrawBox(const Surface* target, int x, int y, int w, int h, uint8_t colour) {
  int64_t top = y, height = h;
  if (top < 0) {
    height += top;
    top = 0;
  }
  if (w >= 1) {
    FillSpan(target, x, top, w, 1, colour);
    FillSpan(target, x, top + height - 1, w, 1, colour);
  }
  if (height >= 1) {
    FillSpan(target, x, top, 1, height, colour);
    FillSpan(target, static_cast<int64_t>(x) + w - 1, top, 1, height, colour);
  }
}

void RemapRect(const Surface* target, int x, int y, int w, int h, const uint8_t* table) {
  RemapSpan(target, x, y, w, h, table);
}

void DrawWindowFrame(int x, int y, int w, int h, int style) {
  const int64_t width = (std::max<int64_t>(w, WINDOW_MIN) + TILE - 1) / TILE * TILE;
  const int64_t height = (std::max<int64_t>(h, WINDOW_MIN) + TILE - 1) / TILE * TILE;
  const int64_t left = x, top = y, right = left + width - TILE, bottom = top + height - TILE;
  const Surface* fb = &FrameBuffer;
  // Tiles are drawn through the clip, so a window partly off the frame is
  // simply cut; positions that no int can hold are off the frame anyway.
  auto tile = [fb](int64_t tx, int64_t ty, int frame) {
    if (tx < -TILE || ty < -TILE || tx >= fb->width || ty >= fb->height) return;
    BankSys.Draw(fb, fb, static_cast<int>(tx), static_cast<int>(ty), frame);
  };
  RemapSpan(fb, left + 3, top + 3, width - 6, height - 6, TintTable[WindowTint(style)]);
  tile(left, top, TILE_TOP_LEFT);
  tile(right, top, TILE_TOP_RIGHT);
  tile(left, bottom, TILE_BOTTOM_LEFT);
  tile(right, bottom, TILE_BOTTOM_RIGHT);
  for (int64_t i = FirstVisibleTile(left + TILE); i <= right - TILE && i < fb->width; i += TILE) {
    tile(i, top, TILE_HORIZONTAL);
    tile(i, bottom, TILE_HORIZONTAL);
  }
  for (int64_t j = FirstVisibleTile(top + TILE); j <= bottom - TILE && j < fb->height; j += TILE) {
    tile(left, j, TILE_VERTICAL);
    tile(right, j, TILE_VERTICAL);
  }
}

int DrawGrowingWindow(int n, int x, int y, int w, int h, int style, int steps) {
  if (n <= 0) return 1;
  if (n >= steps) {
    DrawWindowFrame(x, y, w, h, style);
    return 0;
  }
  DrawWindowFrame(x, y, w / steps * n, h / steps * n, style);
  return 2;
}

int BlinkLevel(uint32_t frameCount) {
  uint32_t d = (frameCount / 2) % 10;
  if (d > 5) d = 10 - d;
  return static_cast<int>(d);
}

void DrawSysCell(const Surface* target, int x, int y, int cell, int blink, uint32_t frame) {
  if (cell > CELL_LAST_PLAIN) {
    x -= CELL_HOT_SPOT;
    y -= CELL_HOT_SPOT;
  }
  if (cell == CELL_ALWAYS_BLINKS || blink)
    BankSys.DrawMapped(target, target, x, y, cell, ShadeTable[BlinkLevel(frame)]);
  else
    BankSys.Draw(target, target, x, y, cell);
}
