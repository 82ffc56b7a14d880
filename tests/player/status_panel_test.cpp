// The status panel: every value at its place, the gauges, the hit-point
// colours and the pulsing line highlight.
#include <gtest/gtest.h>

#include "engine/tick.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "player/status_panel.h"
#include "tests/support/test_banks.h"

namespace {
using namespace testbanks;

// Each test starts from a new game with FrameCount 0, so blinking and pulsing begin at a known
// phase. The third frame attached to the main bank serves as the 640x480 panel picture.
class StatusPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayerState();
    UseTestFrameBuffer();
    UseTestColourTables();
    LoadTestFonts();
    // The panel picture: one pixel of colour 200 at the top-left corner.
    std::vector<toolkit::V12Frame> frames = {Solid(1, 1, 1), Solid(1, 1, 1), Dot(640, 480, 0, 0, 200)};
    AttachFrames(BankMain, frames);
    FrameCount = 0;
    NewGame();
  }
};

// A pixel that should hold a given colour; what names the spot in failure messages.
struct Spot {
  int x, y;
  int colour;
  const char* what;
};

TEST_F(StatusPanelTest, EveryValueStandsAtItsPlace) {
  Player.level = 1;
  Player.expToNext = 100;
  Player.soldiersLeft = 8;
  Player.soldiersHired = 9;
  Player.archersLeft = 7;
  Player.archersHired = 5;
  Player.territory = 20;
  Player.warCount = 3;
  Player.bestBonusGold = 450;
  UpdateRank();
  // This draws with no table and 60 of 120 hit points. The spots expect 60/120, and the gauge is
  // half full: 60 filled pixels from x 58 and 60 back pixels up to x 177.
  DrawStatusPanel(&FrameBuffer, nullptr, 60, 120);

  // Each digit or glyph is checked through one pixel whose colour is the font's base plus the
  // glyph, so a value in the wrong place, font or order fails. Normal digits stand 10 pixels apart
  // (547, 557, 567) and small digits 8 apart (214, 222, 230). Territory 20 fills 20 x 130 / 100 =
  // 26 pixels of the 130-pixel gauge, x 418 to 443.
  const Spot spots[] = {
      {231, 344, NORMAL_GLYPH + 3, "rank D"},
      {184, 366, NORMAL_DIGIT + 6, "hp 6"},
      {194, 366, NORMAL_DIGIT + 0, "hp 0"},
      {205, 366, NORMAL_GLYPH + 62, "slash"},
      {209, 366, NORMAL_DIGIT + 1, "max hp 1"},
      {219, 366, NORMAL_DIGIT + 2, "max hp 2"},
      {229, 366, NORMAL_DIGIT + 0, "max hp 0"},
      {84, 391, NORMAL_DIGIT + 1, "level"},
      {214, 393, SMALL_DIGIT + 1, "exp 1"},
      {230, 393, SMALL_DIGIT + 0, "exp last 0"},
      {55, 420, SMALL_GLYPH, "sword name"},
      {212, 425, SMALL_DIGIT + 6, "hit 6"},
      {220, 425, SMALL_DIGIT + 1, "hit 1"},
      {287, 425, SMALL_DIGIT + 1, "atk 1"},
      {295, 425, SMALL_DIGIT + 0, "atk 0"},
      {55, 449, SMALL_GLYPH, "shield name"},
      {212, 454, SMALL_DIGIT + 1, "def 1"},
      {220, 454, SMALL_DIGIT + 6, "def 6"},
      {432, 381, SMALL_DIGIT + 8, "soldiers alive"},
      {451, 381, SMALL_DIGIT + 9, "soldiers hired"},
      {594, 381, SMALL_DIGIT + 7, "archers alive"},
      {613, 381, SMALL_DIGIT + 5, "archers hired, on the alive archers' row"},
      {500, 417, SMALL_DIGIT + 2, "territory 2"},
      {508, 417, SMALL_DIGIT + 0, "territory 0"},
      {420, 453, NORMAL_DIGIT + 3, "wars"},
      {547, 453, NORMAL_DIGIT + 4, "gold record 4"},
      {557, 453, NORMAL_DIGIT + 5, "gold record 5"},
      {567, 453, NORMAL_DIGIT + 0, "gold record 0"},
      {0, 0, 200, "panel picture"},
      {58, 370, 125, "hp gauge filled"},
      {117, 381, 125, "hp gauge filled, last"},
      {118, 370, 184, "hp gauge back"},
      {177, 381, 184, "hp gauge back, last"},
      {418, 428, 39, "territory filled"},
      {443, 443, 39, "territory filled, last"},
      {444, 428, 185, "territory back"},
      {547, 443, 185, "territory back, last"},
  };
  for (const Spot& s : spots) EXPECT_EQ(Pixel(s.x, s.y), s.colour) << s.what;
  // Both gauges end exactly at their last back pixel.
  EXPECT_EQ(Pixel(178, 370), 0) << "nothing right of the hp gauge";
  EXPECT_EQ(Pixel(548, 428), 0) << "nothing right of the territory gauge";
}

TEST_F(StatusPanelTest, WithATableOnlyTheGaugesAndThePictureAreDrawn) {
  // With a shade table, the picture passes through it, so colour 200 becomes ShadeTable[5][200].
  // The gauges keep their plain colours and no text is drawn, and 120 of 120 hit points shows the
  // full-health colour 74.
  DrawStatusPanel(&FrameBuffer, ShadeTable[5], 120, 120);
  EXPECT_EQ(Pixel(0, 0), ShadeTable[5][200]);
  EXPECT_EQ(Pixel(58, 370), 74);  // full health
  EXPECT_EQ(Pixel(418, 428), 39);
  EXPECT_EQ(Pixel(84, 391), 0);   // no level
  EXPECT_EQ(CountColour(0, 340, 640, 140, SMALL_GLYPH), 0);
}

TEST_F(StatusPanelTest, TheHitPointGaugeBlinksBelowANinth) {
  const struct {
    int hp;
    uint32_t frame;
    uint8_t back;
  } cases[] = {{10, 0, 184}, {10, 1, 191}, {10, 2, 184}, {11, 1, 184}, {0, 1, 191}};
  // At 10 of 90 hit points the gauge blinks, as it does at 0, but at 11 it does not. On odd frames
  // the back at x 177 turns from 184 to 191.
  for (const auto& c : cases) {
    UseTestFrameBuffer();
    FrameCount = c.frame;
    DrawStatusPanel(&FrameBuffer, nullptr, c.hp, 90);
    EXPECT_EQ(Pixel(177, 375), c.back) << c.hp << " at frame " << c.frame;
  }
}

TEST_F(StatusPanelTest, TerritoryGaugeEnds) {
  const struct {
    int territory;
    int fill;  // pixels of colour 39 in one row
  } cases[] = {{0, 0}, {1, 1}, {50, 65}, {99, 128}, {100, 130}, {200, 130}, {-30, 0}};
  // The fill is territory x 130 / 100, truncated and kept within 0 to 130: 99 gives 128, 1 gives
  // 1, 200 gives 130 and -30 gives 0. The sampled row spans the whole gauge, so the filled and
  // back pixels together make 130.
  for (const auto& c : cases) {
    UseTestFrameBuffer();
    Player.territory = static_cast<int16_t>(c.territory);
    DrawStatusPanel(&FrameBuffer, nullptr, 120, 120);
    EXPECT_EQ(CountColour(410, 430, 150, 1, 39), c.fill) << c.territory;
    EXPECT_EQ(CountColour(410, 430, 150, 1, 185), 130 - c.fill) << c.territory;
  }
}

TEST_F(StatusPanelTest, GaugesOutsideTheTargetOrWithoutMaximumDrawNothing) {
  const struct {
    GaugeRect rect;
    int value, maximum;
    int drawn;  // pixels changed
  } cases[] = {
      {{10, 10, 20, 4}, 5, 10, 80},
      {{-1, 10, 20, 4}, 5, 10, 0},
      {{10, -1, 20, 4}, 5, 10, 0},
      {{621, 10, 20, 4}, 5, 10, 0},
      {{620, 476, 20, 4}, 5, 10, 80},
      {{620, 477, 20, 4}, 5, 10, 0},
      {{10, 10, 20, 4}, 5, 0, 0},
      {{10, 10, 20, 4}, 5, -3, 0},
  };
  // A 20x4 gauge paints either 80 pixels or none. One that reaches past the 640x480 target, as at
  // x 621 or y 477, is skipped rather than clipped, and so is one with a maximum of 0 or less.
  for (const auto& c : cases) {
    UseTestFrameBuffer();
    DrawGauge(&FrameBuffer, c.rect, c.value, c.maximum, 50, 60, 0);
    int changed = CountColour(0, 0, 640, 480, 50) + CountColour(0, 0, 640, 480, 60);
    EXPECT_EQ(changed, c.drawn) << c.rect.x << "," << c.rect.y << " max " << c.maximum;
  }
}

TEST_F(StatusPanelTest, AGaugeFillsFromTheLeftAndMayHaveAFrame) {
  const struct {
    int value;
    uint8_t frame;
    int fill, back, outline;
  } cases[] = {
      {0, 0, 0, 30, 0},   {1, 0, 3, 27, 0},    {5, 0, 15, 15, 0},  {10, 0, 30, 0, 0},
      {25, 0, 30, 0, 0},  {-4, 0, 0, 30, 0},   {5, 70, 15, 15, 68},
  };
  // On a 30x2 gauge with maximum 10, value x 3 pixels fill from the left, capped at 30 and floored
  // at 0. A non-zero frame colour adds a one-pixel outline around the rectangle: 32 + 32 + 2 + 2 =
  // 68 pixels, starting at (99, 99).
  for (const auto& c : cases) {
    UseTestFrameBuffer();
    DrawGauge(&FrameBuffer, {100, 100, 30, 2}, c.value, 10, 50, 60, c.frame);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 50), c.fill * 2) << c.value;
    EXPECT_EQ(CountColour(0, 0, 640, 480, 60), c.back * 2) << c.value;
    EXPECT_EQ(CountColour(0, 0, 640, 480, 70), c.outline) << c.value;
    if (c.fill > 0) {
      EXPECT_EQ(Pixel(100, 100), 50);
    }
    if (c.outline) {
      EXPECT_EQ(Pixel(99, 99), 70);
    }
  }
}

TEST_F(StatusPanelTest, HitPointShadesByHowFullTheGaugeIs) {
  const struct {
    int hp, maxHp, colour;
  } cases[] = {
      {80, 80, 74}, {40, 80, 125}, {39, 80, 123}, {8, 80, 123},  {7, 80, 121}, {0, 80, 121},
      {60, 120, 125}, {12, 120, 123}, {11, 120, 121}, {0, 0, 74}, {5, 0, 125},
  };
  // Full health gives 74, at least half gives 125, at least a tenth gives 123 and anything lower
  // gives 121, so 8 of 80 is 123 and 7 of 80 is 121. With a maximum of 0, hp 0 gives 74 and hp 5
  // gives 125.
  for (const auto& c : cases) EXPECT_EQ(HitPointShade(c.hp, c.maxHp), c.colour) << c.hp << "/" << c.maxHp;
}

TEST_F(StatusPanelTest, TheHighlightPulsesAroundItsLine) {
  const struct {
    int line;
    uint32_t frame;
    int y;
    uint8_t colour;
  } cases[] = {
      {1, 0, 413, 47}, {1, 7, 413, 40}, {1, 8, 413, 39}, {1, 15, 413, 46}, {2, 16, 442, 47}, {2, 9, 442, 40},
  };
  for (const auto& c : cases) {
    UseTestFrameBuffer(37);
    FrameCount = c.frame;
    HighlightPanelLine(&FrameBuffer, c.line);
    // The box is drawn first, then the whole rectangle is tinted.
    EXPECT_EQ(Pixel(27, c.y), TintTable[10][c.colour]) << c.frame;
    EXPECT_EQ(Pixel(306, c.y + 27), TintTable[10][c.colour]) << c.frame;
    // Inside the box the background of 37 is only tinted, and the pixels just outside the box stay
    // 37.
    EXPECT_EQ(Pixel(100, c.y + 10), TintTable[10][37]);
    EXPECT_EQ(Pixel(26, c.y), 37);
    EXPECT_EQ(Pixel(307, c.y), 37);
    EXPECT_EQ(Pixel(100, c.y - 1), 37);
    EXPECT_EQ(Pixel(100, c.y + 28), 37);
  }
  // Lines other than 1 and 2 leave every pixel of the buffer as it was.
  for (int line : {0, 3, -1}) {
    UseTestFrameBuffer(37);
    HighlightPanelLine(&FrameBuffer, line);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 37), 640 * 480) << line;
  }
}

}  // namespace
