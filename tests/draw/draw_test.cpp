// Rectangle primitives, framed and growing windows, and the blinking system
// cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "tests/draw/bank_builder.h"
#include "tests/draw/guarded_target.h"

namespace {

constexpr int TW = 40, TH = 30;

struct RectCase {
  const char* name;
  int x, y, w, h;
};
// The huge case makes x + w overflow int (2000000000 + 2000000000 > INT_MAX); negative and zero
// sizes must draw nothing.
const RectCase RECT_CASES[] = {
    {"inside", 5, 6, 10, 7},
    {"whole target", 0, 0, TW, TH},
    {"straddles left", -4, 3, 10, 5},
    {"straddles right", 35, 3, 10, 5},
    {"straddles top", 3, -4, 10, 8},
    {"straddles bottom", 3, 26, 10, 8},
    {"covers everything", -10, -10, 100, 100},
    {"fully left", -20, 3, 10, 5},
    {"fully right", TW, 3, 10, 5},
    {"fully above", 3, -9, 10, 5},
    {"fully below", 3, TH, 10, 5},
    {"zero width", 3, 3, 0, 5},
    {"zero height", 3, 3, 5, 0},
    {"negative size", 10, 10, -4, -3},
    {"one pixel", 39, 29, 1, 1},
    {"huge", 2000000000, -2000000000, 2000000000, 2000000000},
};

// The bounds are widened to int64_t so the huge case adds up without overflow; a rectangle with w
// <= 0 or h <= 0 contains no pixel.
bool InRect(int64_t px, int64_t py, int64_t x, int64_t y, int64_t w, int64_t h) {
  return px >= x && px < x + w && py >= y && py < y + h;
}

// Remapping with 255 - c changes every colour except none, so each pixel it touches differs from
// its starting value.
uint8_t Remap(uint8_t c) { return static_cast<uint8_t>(255 - c); }

TEST(Primitives, FillAndRemapTouchExactlyTheRectangleInsideTheTarget) {
  uint8_t table[256];
  for (int c = 0; c < 256; ++c) table[c] = Remap(static_cast<uint8_t>(c));
  for (const RectCase& c : RECT_CASES) {
    SCOPED_TRACE(c.name);
    GuardedTarget filled, remapped, want, wantRemap;
    FillRect(&filled.surface, c.x, c.y, c.w, c.h, 9);
    RemapRect(&remapped.surface, c.x, c.y, c.w, c.h, table);
    for (int y = 0; y < TH; ++y)
      for (int x = 0; x < TW; ++x)
        if (InRect(x, y, c.x, c.y, c.w, c.h)) {
          want.At(x, y) = 9;
          // The expected remap applies to whatever the fresh target held at that pixel, because
          // RemapRect reads the existing pixel.
          wantRemap.At(x, y) = Remap(wantRemap.At(x, y));
        }
    EXPECT_EQ(filled.block, want.block);
    EXPECT_EQ(remapped.block, wantRemap.block);
  }
}

TEST(Primitives, BoxDrawsItsOutlineCutToTheTarget) {
  // The box of the rules: with y < 0 the height shrinks and the top line lands
  // on row 0, so the outline is that of the shortened box.
  for (const RectCase& c : RECT_CASES) {
    SCOPED_TRACE(c.name);
    GuardedTarget got, want;
    DrawBox(&got.surface, c.x, c.y, c.w, c.h, 9);
    // The reference shortens only the top: straddles top (y -4, h 8) becomes y 0, h 4, so the
    // lines fall on rows 0 and 3. x is not adjusted, so a left side at a negative column is simply
    // off the target.
    int64_t y = c.y, h = c.h;
    if (y < 0) h += y, y = 0;
    for (int py = 0; py < TH; ++py)
      for (int px = 0; px < TW; ++px) {
        // Top and bottom lines need w >= 1, and side columns need h >= 1 after shortening; fully
        // above (y -9, h 5) gives h -4, so nothing is drawn.
        const bool row = c.w >= 1 && (py == y || py == y + h - 1) && px >= c.x && px < int64_t{c.x} + c.w;
        const bool col = h >= 1 && (px == c.x || px == int64_t{c.x} + c.w - 1) && py >= y && py < y + h;
        if (row || col) want.At(px, py) = 9;
      }
    EXPECT_EQ(got.block, want.block);
  }
}

TEST(Primitives, BoxAboveTheTopStartsAtRowZero) {
  GuardedTarget t;
  const GuardedTarget before;
  // y -5 with h 20 becomes rows 0..14, so the bottom line is row 14, row 15 is untouched, and the
  // interior stays open apart from the sides at columns 2 and 11.
  DrawBox(&t.surface, 2, -5, 10, 20, 9);
  for (int x = 2; x < 12; ++x) {
    EXPECT_EQ(t.At(x, 0), 9);
    EXPECT_EQ(t.At(x, 14), 9);
  }
  EXPECT_EQ(t.At(5, 15), before.At(5, 15));
  EXPECT_EQ(t.At(5, 7), before.At(5, 7));
  EXPECT_EQ(t.At(2, 7), 9);
  EXPECT_EQ(t.At(11, 7), 9);
}

// BankSys for the window and cell tests: tiles 0..5 are 8 x 8 in colours
// 1..6, cells 6 and 7 are pointers, cell 8 has its point 16 pixels in.
class SysBank : public ::testing::Test {
 protected:
  static constexpr uint8_t BACKGROUND = 0x57;  // ramp 5, an even brightness
  // Cells 0..5 are the window tiles, used as corners (colours 1..4) and as the top and right edges
  // (5 and 6).
  void SetUp() override {
    BuildColourTables();
    std::vector<TestPicture> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(SolidPicture(8, 8, 1 + i));
    cells.push_back(SolidPicture(4, 4, 0x6A));
    cells.push_back(SolidPicture(4, 4, 0x6B));
    cells.push_back(SolidPicture(4, 4, 0x6C));
    AttachBank(BankSys, EncodeBank(cells));
    frame.assign(SCREEN_WIDTH * SCREEN_HEIGHT, BACKGROUND);
    saved = FrameBuffer;
    // Window and cell drawing go through the global FrameBuffer and FrameCount; both are saved
    // here and restored in TearDown, together with unloading BankSys.
    FrameBuffer = Surface{frame.data(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
    savedCount = FrameCount;
  }
  void TearDown() override {
    FrameBuffer = saved;
    FrameCount = savedCount;
    BankSys.Unload();
  }
  uint8_t Pixel(int x, int y) const { return frame[y * SCREEN_WIDTH + x]; }
  // The box of every pixel the window changed.
  struct Extent {
    // The bounds start inverted, so a frame with no changed pixel gives right -1 and a width of 0
    // or less.
    int left = SCREEN_WIDTH, top = SCREEN_HEIGHT, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
  };
  Extent Changed() const {
    Extent e;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x)
        if (Pixel(x, y) != BACKGROUND) {
          e.left = std::min(e.left, x), e.right = std::max(e.right, x);
          e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        }
    return e;
  }

  std::vector<uint8_t> frame;
  Surface saved;
  uint32_t savedCount = 0;
};

TEST_F(SysBank, WindowSizesRoundUpToTilesWithAMinimumOf24) {
  struct Size {
    int asked, drawn;
  };
  // The sizes round up to a multiple of 8 with a floor of 24: 25 becomes 32, 33 becomes 40, and -5
  // becomes 24.
  for (Size s : {Size{10, 24}, Size{24, 24}, Size{25, 32}, Size{32, 32}, Size{33, 40}, Size{-5, 24}}) {
    SCOPED_TRACE(s.asked);
    std::fill(frame.begin(), frame.end(), BACKGROUND);
    DrawWindowFrame(100, 50, s.asked, s.asked, WINDOW_GREEN);
    const Extent e = Changed();
    EXPECT_EQ(e.left, 100);
    EXPECT_EQ(e.top, 50);
    EXPECT_EQ(e.Width(), s.drawn);
    EXPECT_EQ(e.Height(), s.drawn);
    // r and b are the first column and row of the last tile; for a drawn size of 40 that is 132
    // and 82.
    const int r = 100 + s.drawn - 8, b = 50 + s.drawn - 8;
    EXPECT_EQ(Pixel(100, 50), 1);  // corners
    EXPECT_EQ(Pixel(r + 7, 50), 2);
    EXPECT_EQ(Pixel(100, b + 7), 3);
    EXPECT_EQ(Pixel(r + 7, b + 7), 4);
    for (int i = 108; i < r; ++i) EXPECT_EQ(Pixel(i, 50), 5) << i;  // edges
    for (int j = 58; j < b; ++j) EXPECT_EQ(Pixel(r, j), 6) << j;
  }
}

TEST_F(SysBank, WindowInteriorShowsThroughItsStyleTint) {
  const int tints[] = {13, 11, 9, 10, 5, 1};
  for (int style = -1; style <= 6; ++style) {
    SCOPED_TRACE(style);
    std::fill(frame.begin(), frame.end(), BACKGROUND);
    DrawWindowFrame(200, 100, 64, 40, style);
    // Styles outside 0..5, here -1 and 6, fall back to the tint of style 0.
    const int tint = style >= 0 && style < 6 ? tints[style] : tints[0];
    EXPECT_EQ(Pixel(230, 120), TintTable[tint][BACKGROUND]);
    // Nothing outside the window changes.
    EXPECT_EQ(Pixel(199, 120), BACKGROUND);
    EXPECT_EQ(Pixel(264, 120), BACKGROUND);
  }
  // Green: ramp 14 one step darker; the others three steps darker.
  EXPECT_EQ(TintTable[WindowTint(WINDOW_GREEN)][0x57], 224 + 6);
  EXPECT_EQ(TintTable[WindowTint(WINDOW_STYLE_4)][0x57], 96 + 4);
}

TEST_F(SysBank, WindowPartlyOffTheFrameIsCut) {
  // One window runs off the left and bottom, the other off the right and top, so together the
  // changed pixels reach all four frame edges.
  DrawWindowFrame(-30, 460, 200, 100, WINDOW_STYLE_2);
  DrawWindowFrame(600, -20, 100, 60, WINDOW_STYLE_3);
  const Extent e = Changed();
  EXPECT_EQ(e.left, 0);
  EXPECT_EQ(e.bottom, SCREEN_HEIGHT - 1);
  EXPECT_EQ(e.right, SCREEN_WIDTH - 1);
  EXPECT_EQ(e.top, 0);
}

TEST_F(SysBank, GrowingWindow) {
  struct Case {
    int n, steps, result, width, height;
  };
  // 100 x 60 in 10 steps: step 3 asks for 30 x 18, drawn as 32 x 24.
  for (Case c : {Case{0, 10, 1, 0, 0}, Case{-2, 10, 1, 0, 0}, Case{3, 10, 2, 32, 24}, Case{1, 10, 2, 24, 24},
                 Case{9, 10, 2, 96, 56}, Case{10, 10, 0, 104, 64}, Case{12, 10, 0, 104, 64}, Case{1, 0, 0, 104, 64}}) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.steps));
    std::fill(frame.begin(), frame.end(), BACKGROUND);
    EXPECT_EQ(DrawGrowingWindow(c.n, 300, 200, 100, 60, WINDOW_GREEN, c.steps), c.result);
    const Extent e = Changed();
    if (c.width == 0) {
      EXPECT_EQ(e.right, -1);
    } else {
      EXPECT_EQ(e.left, 300);
      EXPECT_EQ(e.top, 200);
      EXPECT_EQ(e.Width(), c.width);
      EXPECT_EQ(e.Height(), c.height);
    }
  }
}

TEST_F(SysBank, BlinkLevelsOverTwentyFrames) {
  // Twenty frames make one cycle, each level held for two frames, rising from 0 to 5 and falling
  // back.
  const int levels[20] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1};
  for (uint32_t f = 0; f < 40; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(BlinkLevel(f), levels[f % 20]);
    FrameCount = f;
    std::fill(frame.begin(), frame.end(), BACKGROUND);
    DrawSysCell(&FrameBuffer, 50, 60, 7, 0, FrameCount);  // always blinks
    DrawSysCell(&FrameBuffer, 70, 60, 3, 1, FrameCount);  // blinks on request
    DrawSysCell(&FrameBuffer, 90, 60, 5, 0, FrameCount);  // steady
    // Cell 7 blinks even with flag 0, cell 3 blinks because of flag 1, and its colour 4 is tile
    // 3's colour 1 + 3; cell 5 with flag 0 keeps its colour 6.
    EXPECT_EQ(Pixel(50, 60), ShadeTable[levels[f % 20]][0x6B]);
    EXPECT_EQ(Pixel(70, 60), ShadeTable[levels[f % 20]][4]);
    EXPECT_EQ(Pixel(90, 60), 6);
  }
}

TEST_F(SysBank, CellsAboveSevenHaveTheirPointSixteenPixelsIn) {
  DrawSysCell(&FrameBuffer, 100, 100, 8, 0, FrameCount);
  DrawSysCell(&FrameBuffer, 200, 100, 6, 0, FrameCount);
  const Extent e = Changed();
  // Cell 8 placed at 100,100 starts at 84,84, and cell 6 starts at its own point, so the changed
  // span runs from 84 to 203.
  EXPECT_EQ(Pixel(84, 84), 0x6C);
  EXPECT_EQ(Pixel(200, 100), 0x6A);
  EXPECT_EQ(e.left, 84);
  EXPECT_EQ(e.right, 203);
  // A pointer at the frame's corner is cut, never written outside it.
  DrawSysCell(&FrameBuffer, 0, 0, 8, 1, FrameCount);
  DrawSysCell(&FrameBuffer, 639, 479, 7, 0, FrameCount);
  EXPECT_EQ(Pixel(639, 479), ShadeTable[BlinkLevel(FrameCount)][0x6B]);
}

}  // namespace
