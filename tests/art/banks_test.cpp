// Every bank the game draws from exists with the frames and sizes the code
// relies on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gfx/text.h"
#include "gfx/v12.h"
#include "tests/art/bank_reader.h"

namespace {

const std::string Stage = KORVEL_ART_STAGE;

struct BankCount {
  const char* name;
  int frames;
};

class BankFrames : public ::testing::TestWithParam<BankCount> {};

TEST_P(BankFrames, HasEveryFrameTheGameDraws) {
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, GetParam().name, &bank)) << GetParam().name;
  EXPECT_EQ(bank.NumFrames(), GetParam().frames);
  for (int f = 0; f < bank.NumFrames(); ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    EXPECT_GT(info.width, 0) << GetParam().name << " frame " << f;
    EXPECT_EQ(info.palette, 0) << GetParam().name << " frame " << f;
  }
}

// Colours 0-15 and 240-255 are never painted: shading would turn them into
// system colours, and 0 is what the glyph measuring takes for empty.
TEST_P(BankFrames, PaintsOnlyRampColours) {
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, GetParam().name, &bank));
  int outside = 0;
  for (int f = 0; f < bank.NumFrames(); ++f)
    arttest::ForEachPixel(bank, f, [&](int, int, uint8_t c) { outside += (c < 16 || c > 239) ? 1 : 0; });
  EXPECT_EQ(outside, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Banks, BankFrames,
                         ::testing::Values(BankCount{"sys", 19}, BankCount{"font_n", 68}, BankCount{"font_s", 68},
                                           BankCount{"num_n", 20}, BankCount{"title", 11}, BankCount{"mainBG", 12},
                                           BankCount{"chr", 11}, BankCount{"chrH", 11}, BankCount{"bg", 9},
                                           BankCount{"ya", 8}, BankCount{"form", 9}, BankCount{"en", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameSize {
  const char* bank;
  int first, last;
  int width, height;
};

class FixedSizes : public ::testing::TestWithParam<FrameSize> {};

TEST_P(FixedSizes, FrameHasItsSize) {
  const FrameSize& p = GetParam();
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, p.bank, &bank));
  for (int f = p.first; f <= p.last; ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    EXPECT_EQ(info.width, p.width) << p.bank << " frame " << f;
    EXPECT_EQ(info.height, p.height) << p.bank << " frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FixedSizes,
    ::testing::Values(FrameSize{"sys", 0, 5, 8, 8},            // window tiles
                      FrameSize{"sys", 8, 15, 32, 32},         // direction pointers, centred 16 in
                      FrameSize{"title", 0, 0, 640, 480},      // title picture
                      FrameSize{"title", 10, 10, 640, 480},    // opening picture
                      FrameSize{"mainBG", 0, 0, 640, 480},     // screen frame
                      FrameSize{"mainBG", 1, 1, 640, 339},     // the departure band's height
                      FrameSize{"mainBG", 3, 3, 640, 339},     // top picture kept on departure
                      FrameSize{"mainBG", 5, 5, 640, 339},     // town picture
                      FrameSize{"mainBG", 2, 2, 640, 480},     // status panel
                      FrameSize{"mainBG", 9, 11, 640, 480},    // highlight overlays
                      FrameSize{"chr", 0, 10, 80, 80},         // figures centred on (40, 40)
                      FrameSize{"chrH", 0, 10, 80, 80},
                      FrameSize{"en", 0, 7, 124, 124}));       // ring centred 62 in (drawn 22 up-left)

// Title frames 4-9 exist but draw nothing.
TEST(TitleBank, UnusedFramesAreEmpty) {
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, "title", &bank));
  for (int f = 4; f <= 9; ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    EXPECT_EQ(info.top, info.height) << f;
  }
}

struct Strip {
  const char* bank;
  int frame;
  int maxLookHeight;
};

class ButtonStrips : public ::testing::TestWithParam<Strip> {};

// A button picture is four looks stacked; each look fits where the screen
// places the button.
TEST_P(ButtonStrips, HoldFourLooks) {
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, GetParam().bank, &bank));
  V12FrameInfo info = bank.FrameInfo(GetParam().frame);
  EXPECT_EQ(info.height % 4, 0);
  EXPECT_LE(info.height / 4, GetParam().maxLookHeight);
  EXPECT_GT(info.height / 4, 0);
}

INSTANTIATE_TEST_SUITE_P(Strips, ButtonStrips,
                         ::testing::Values(Strip{"title", 1, 35},    // three in a column above the credits (418)
                                           Strip{"title", 2, 35}, Strip{"title", 3, 35},
                                           Strip{"mainBG", 6, 22},   // offer rows 22 pixels apart
                                           Strip{"mainBG", 7, 80},   // command window 80 high
                                           Strip{"mainBG", 8, 80}));

// The title's buttons stand in one column: all three share one look height.
TEST(TitleBank, ButtonsShareOneHeight) {
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, "title", &bank));
  EXPECT_EQ(bank.FrameInfo(2).height, bank.FrameInfo(1).height);
  EXPECT_EQ(bank.FrameInfo(3).height, bank.FrameInfo(1).height);
}

class GlyphBanks : public ::testing::TestWithParam<const char*> {};

TEST_P(GlyphBanks, AllGlyphsHaveFrameZerosSizeAndInk) {
  CV12 bank;
  ASSERT_TRUE(arttest::LoadBank(Stage, GetParam(), &bank));
  V12FrameInfo first = bank.FrameInfo(0);
  uint8_t widths[GLYPH_COUNT] = {};
  ASSERT_EQ(MeasureGlyphWidths(bank, widths), 0);
  for (int f = 0; f < bank.NumFrames(); ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    EXPECT_EQ(info.width, first.width) << f;
    EXPECT_EQ(info.height, first.height) << f;
    int zeros = 0;
    arttest::ForEachPixel(bank, f, [&](int, int, uint8_t c) { zeros += c == 0 ? 1 : 0; });
    EXPECT_EQ(zeros, 0) << "glyph " << f << " uses colour 0";
    EXPECT_GT(widths[f], 1) << "glyph " << f << " has no ink";
    EXPECT_LT(widths[f], first.width) << "glyph " << f << " touches its cell's edge";
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphBanks, ::testing::Values("font_n", "font_s"));

// Digits share the cell height of their font, so numbers sit on the text's
// line, and stay inside their fixed advance.
TEST(DigitBank, DigitsMatchTheirFonts) {
  CV12 digits, normal, small;
  ASSERT_TRUE(arttest::LoadBank(Stage, "num_n", &digits));
  ASSERT_TRUE(arttest::LoadBank(Stage, "font_n", &normal));
  ASSERT_TRUE(arttest::LoadBank(Stage, "font_s", &small));
  for (int f = 0; f < 20; ++f) {
    bool isSmall = f >= 10;
    V12FrameInfo info = digits.FrameInfo(f);
    EXPECT_EQ(info.height, (isSmall ? small : normal).FrameInfo(0).height) << f;
    int right = -1;
    arttest::ForEachPixel(digits, f, [&](int x, int, uint8_t) { right = std::max(right, x); });
    EXPECT_GE(right, 0) << f;
    EXPECT_LT(right, isSmall ? 8 : 10) << f;
  }
}

// The clock's label "War Time:    /" keeps room for three small digits and
// ten pixels in its four blanks, which are each as wide as a 'c'.
TEST(FontBank, SmallBlanksHoldTheClock) {
  CV12 small;
  ASSERT_TRUE(arttest::LoadBank(Stage, "font_s", &small));
  uint8_t widths[GLYPH_COUNT] = {};
  ASSERT_EQ(MeasureGlyphWidths(small, widths), 0);
  int slash = widths[62] + 2;
  EXPECT_GE(4 * widths[28] + slash, 3 * 8 + 10);
}

// Every ground tile covers exactly its 32 x 32 cell around (40, 40), so the
// field has no gaps however it scrolls.
TEST(GroundTiles, CoverTheirCellExactly) {
  CV12 bg;
  ASSERT_TRUE(arttest::LoadBank(Stage, "bg", &bg));
  for (int f = 0; f < 8; ++f) {
    std::vector<uint8_t> p = arttest::Render(bg, f, 80, 80, 255);
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        bool cell = x >= 24 && x < 56 && y >= 24 && y < 56;
        bool painted = p[y * 80 + x] != 255;
        inside += cell && painted;
        outside += !cell && painted;
      }
    EXPECT_EQ(inside, 32 * 32) << f;
    EXPECT_EQ(outside, 0) << f;
  }
}

// The field draws row by row, and in a row cell by cell, each cell's woods
// before the figure standing there. The woods of the cells drawn after a
// figure (right, below, below right) must leave its head, its body and its
// hit-point bar (29 x 4 at (25, 54) of its frame) in sight, whichever way it
// faces.
TEST(Woods, LeaveAFigureInOrBehindThemInSight) {
  CV12 bg, chr, chrH;
  ASSERT_TRUE(arttest::LoadBank(Stage, "bg", &bg));
  ASSERT_TRUE(arttest::LoadBank(Stage, "chr", &chr));
  ASSERT_TRUE(arttest::LoadBank(Stage, "chrH", &chrH));
  constexpr int WOODS = 8;
  // The woods of the three later cells, in the figure frame's coordinates.
  std::vector<bool> covered(80 * 80, false);
  for (std::pair<int, int> later : {std::pair{32, 0}, {-32, 32}, {0, 32}, {32, 32}})
    arttest::ForEachPixel(bg, WOODS, [&](int x, int y, uint8_t) {
      int fx = x + later.first, fy = y + later.second;
      if (fx >= 0 && fy >= 0 && fx < 80 && fy < 80) covered[fy * 80 + fx] = true;
    });
  for (int x = 25; x < 54; ++x)
    for (int y = 54; y < 58; ++y) EXPECT_FALSE(covered[y * 80 + x]) << "bar at " << x << "," << y;
  for (const CV12* bank : {&chr, &chrH}) {
    for (int f = 0; f < bank->NumFrames(); ++f) {
      int shown = 0, hidden = 0;
      arttest::ForEachPixel(*bank, f, [&](int x, int y, uint8_t) {
        // Body and head: the figure's middle columns.
        if (x < 30 || x >= 50) return;
        (covered[y * 80 + x] ? hidden : shown) += 1;
      });
      EXPECT_GT(shown, 200) << "frame " << f;
      EXPECT_EQ(hidden, 0) << "frame " << f;
    }
  }
}

// Figures, arrows and formation shapes are drawn on the cell's centre
// (40, 40): the figure's body, the arrow's shaft and the leader's mark
// cover it.
TEST(CellPictures, CoverTheCellCentre) {
  for (const char* name : {"chr", "chrH", "ya", "form"}) {
    CV12 bank;
    ASSERT_TRUE(arttest::LoadBank(Stage, name, &bank));
    for (int f = 0; f < bank.NumFrames(); ++f) {
      std::vector<uint8_t> p = arttest::Render(bank, f, 80, 80, 0);
      bool covered = false;
      for (int y = 39; y <= 41; ++y)
        for (int x = 39; x <= 41; ++x) covered = covered || p[y * 80 + x] != 0;
      EXPECT_TRUE(covered) << name << " frame " << f;
    }
  }
}

// The screen frame's window shows the field: it must lie inside the area the
// tiles always cover (columns 0-607, rows 0-335 at any scroll) and the
// FieldClip, and its surround must be opaque.
TEST(ScreenFrame, WindowLiesWhereTheFieldIsAlwaysDrawn) {
  CV12 main;
  ASSERT_TRUE(arttest::LoadBank(Stage, "mainBG", &main));
  std::vector<uint8_t> p = arttest::Render(main, 0, 640, 480, 0);
  int left = 640, right = -1, top = 480, bottom = -1, openOutside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (p[y * 640 + x] == 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool window = x >= left && x <= right && y >= top && y <= bottom;
      if (!window && p[y * 640 + x] == 0) ++openOutside;
    }
  EXPECT_GE(left, 12);
  EXPECT_LE(right, 607);
  EXPECT_GE(top, 0);
  EXPECT_LE(bottom, 335);
  EXPECT_EQ(openOutside, 0);
}

// The town's roofs stand against the sky with nothing of theirs around them:
// no thread of roof colour (three pixels or more in a row) with sky directly
// above and below it. The tip of an eave may stand out by a pixel.
TEST(TownPictures, RoofsLeaveTheSkyClean) {
  CV12 main;
  ASSERT_TRUE(arttest::LoadBank(Stage, "mainBG", &main));
  auto ramp = [](uint8_t c) { return c / 16; };
  constexpr int EARTH = 6, FIRE = 7, CYAN = 9, ENEMD = 11, VIOLET = 12;
  auto sky = [&](uint8_t c) { return ramp(c) == CYAN || ramp(c) == VIOLET || ramp(c) == FIRE; };
  for (int frame : {1, 5}) {
    V12FrameInfo info = main.FrameInfo(frame);
    const int w = info.width;
    std::vector<uint8_t> p = arttest::Render(main, frame, w, info.height, 0);
    auto floating = [&](int x, int y) {
      uint8_t c = p[y * w + x];
      return (ramp(c) == ENEMD || ramp(c) == EARTH) && sky(p[(y - 1) * w + x]) && sky(p[(y + 1) * w + x]);
    };
    int roofs = 0, threads = 0;
    std::string where;
    for (int y = 1; y + 1 < info.height; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t c = p[y * w + x];
        roofs += ramp(c) == ENEMD || ramp(c) == EARTH;
        if (x >= 2 && floating(x - 2, y) && floating(x - 1, y) && floating(x, y)) {
          if (++threads <= 5) where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
      }
    EXPECT_GT(roofs, 1000) << "frame " << frame;
    EXPECT_EQ(threads, 0) << "frame " << frame << ", first at" << where;
  }
}

// The status panel picture leaves the two gauges' windows open.
TEST(StatusPanel, GaugeWindowsAreOpen) {
  CV12 main;
  ASSERT_TRUE(arttest::LoadBank(Stage, "mainBG", &main));
  std::vector<uint8_t> p = arttest::Render(main, 2, 640, 480, 0);
  struct Hole {
    int x, y, w, h;
  } holes[] = {{58, 370, 120, 12}, {418, 428, 130, 16}};
  for (const Hole& hole : holes) {
    int covered = 0;
    for (int y = hole.y; y < hole.y + hole.h; ++y)
      for (int x = hole.x; x < hole.x + hole.w; ++x) covered += p[y * 640 + x] != 0;
    EXPECT_EQ(covered, 0) << hole.x << "," << hole.y;
  }
}

}  // namespace
