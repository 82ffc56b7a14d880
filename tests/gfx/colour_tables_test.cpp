// The shade and tint tables, the canvas's palette entries and slots, and the
// green ramp.
#include <gtest/gtest.h>

#include <cstring>

#include "services/errors.h"
#include "gfx/framebuffer.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// One entry of a shade table (by level) or a tint table.
enum ColourTable { SHADE, TINT };

// index selects the shade level or the tint table, depending on table.
struct TableCase {
  const char* what;
  ColourTable table;
  int index;  // shade level, or tint table
  int colour;
  int expected;
};

constexpr TableCase Shade(const char* what, int level, int colour, int expected) {
  return {what, SHADE, level, colour, expected};
}
constexpr TableCase Tint(const char* what, int table, int colour, int expected) {
  return {what, TINT, table, colour, expected};
}

class ColourTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ColourTableTest, MapsColour) {
  // Each case rebuilds the tables, so no case depends on the order in which cases run.
  BuildColourTables();
  const TableCase& c = GetParam();
  int mapped = c.table == SHADE ? ShadeTable[c.index][c.colour] : TintTable[c.index][c.colour];
  EXPECT_EQ(mapped, c.expected) << c.what;
}

// Level 0 leaves every colour unchanged, and at levels 1–15 entries 240–255 map to 0. Every case
// at level 16 maps to 16.
INSTANTIATE_TEST_SUITE_P(
    ShadeAndTint, ColourTableTest,
    ::testing::Values(Shade("level 0 is the identity (low)", 0, 5, 5), Shade("level 0 is the identity (high)", 0, 250, 250),
                      Shade("level 1 keeps ramp colours", 1, 16, 16), Shade("level 1 keeps ramp colours", 1, 239, 239),
                      Shade("level 1 colour 0", 1, 0, 10), Shade("level 1 colour 2", 1, 2, 10),
                      Shade("level 1 colour 3", 1, 3, 11), Shade("level 1 colour 14", 1, 14, 14),
                      Shade("level 1 colour 15", 1, 15, 15), Shade("level 1 entries 240-255", 1, 240, 0),
                      Shade("level 2 moves one step darker", 2, 33, 32), Shade("level 2 ramp bottom is black", 2, 32, 16),
                      Shade("level 15 colour 0 (truncation toward zero)", 15, 0, 6),
                      Shade("level 15 colour 15", 15, 15, 10), Shade("level 15 colour 31", 15, 31, 17),
                      Shade("level 15 colour 30", 15, 30, 16), Shade("level 15 colour 29", 15, 29, 16),
                      Shade("level 15 colour 16", 15, 16, 16), Shade("level 15 colour 239", 15, 239, 225),
                      Shade("level 15 entries 240-255", 15, 255, 0), Shade("level 16 colour 0", 16, 0, 16),
                      Shade("level 16 colour 255", 16, 255, 16), Shade("level 16 colour 100", 16, 100, 16),
                      Tint("table 0 colour 35", 0, 35, 16), Tint("table 0 colour 47", 0, 47, 28),
                      Tint("table 0 colour 0", 0, 0, 16), Tint("table 0 colour 255", 0, 255, 28),
                      Tint("table 12 colour 20", 12, 20, 209), Tint("table 13 colour 47", 13, 47, 238),
                      Tint("table 13 colour 16", 13, 16, 224), Tint("table 13 colour 17", 13, 17, 224),
                      Tint("table 13 colour 18", 13, 18, 225)));

TEST(ShadeTable, Level1LowColoursFollowTheShortRamp) {
  BuildColourTables();
  // At level 1, colours 0–15 fall in threes onto 10–15: 0, 1 and 2 give 10, 3–5 give 11, and 15
  // gives 15.
  const uint8_t expected[16] = {10, 10, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15};
  EXPECT_EQ(0, std::memcmp(ShadeTable[1], expected, 16));
}

TEST(ShadeTable, EveryLevelKeepsHighEntriesZeroAndRampsInsideTheirRamp) {
  BuildColourTables();
  // For levels 1–15, colours 16–239 sit in ramps of 16; a shaded colour is either COLOUR_BLACK or
  // stays in the same ramp without rising, e.g. colour 33 (ramp 32–47) gives 32 at level 2.
  for (int t = 1; t <= 15; ++t) {
    for (int c = 240; c < 256; ++c) EXPECT_EQ(ShadeTable[t][c], 0) << "level " << t << " colour " << c;
    for (int c = 16; c < 240; ++c) {
      int v = ShadeTable[t][c];
      EXPECT_TRUE(v == COLOUR_BLACK || (v / 16 == c / 16 && v <= c)) << "level " << t << " colour " << c;
    }
  }
}

TEST(DibCanvas, SlotPitchIsWidthRoundedUpToFour) {
  DibCanvas canvas;
  ASSERT_EQ(canvas.AllocSlots(2), 0);
  // A width of 641 rounds up to a pitch of 644; 640 is already a multiple of 4 and stays 640.
  ASSERT_EQ(canvas.CreateSlot(0, 641, 3), 0);
  ASSERT_EQ(canvas.CreateSlot(1, 640, 480), 0);
  EXPECT_EQ(canvas.Slot(0)->pitch, 644);
  EXPECT_EQ(canvas.Slot(1)->pitch, 640);
  canvas.FillSlot(0, 0x5A);
  const uint8_t* bits = canvas.SlotBits(0);
  // The fill covers pitch × height = 1932 bytes, padding included.
  for (int i = 0; i < 644 * 3; ++i) ASSERT_EQ(bits[i], 0x5A) << i;
}

TEST(DibCanvas, OutOfRangeSlotsDoNothing) {
  DibCanvas canvas;
  ASSERT_EQ(canvas.AllocSlots(1), 0);
  // With one slot allocated, only index 0 is valid; 1 and -1 fail.
  EXPECT_EQ(canvas.CreateSlot(1, 8, 8), -1);
  EXPECT_EQ(canvas.CreateSlot(-1, 8, 8), -1);
  EXPECT_EQ(canvas.SlotBits(1), nullptr);
  EXPECT_EQ(canvas.Slot(5), nullptr);
  // Slot 0 exists but has no bitmap yet, so it stays null after the fill.
  canvas.FillSlot(0, 1);  // no bitmap yet: nothing happens
  canvas.FillSlot(3, 1);
  canvas.FreeSlot(7);
  EXPECT_EQ(canvas.SlotBits(0), nullptr);
}

TEST(DibCanvas, ImpossibleSlotCountsFailAsOutOfMemory) {
  DibCanvas canvas;
  // ErrorFlags is shared, so it is cleared before each check and again at the end so later tests
  // start clean.
  ErrorFlags = 0;
  EXPECT_EQ(canvas.AllocSlots(-1), -1);
  EXPECT_TRUE(ErrorFlags & ERR_NO_MEMORY);
  ErrorFlags = 0;
  EXPECT_EQ(canvas.AllocSlots(1 << 20), -1);
  EXPECT_TRUE(ErrorFlags & ERR_NO_MEMORY);
  ErrorFlags = 0;
}

TEST(DibCanvas, SetRangeReadsTheArrayFromEntryZero) {
  DibCanvas canvas;
  uint8_t rgb[768];
  for (int i = 0; i < 768; ++i) rgb[i] = static_cast<uint8_t>(i * 7);
  uint8_t before[768];
  canvas.GetRange(before, 0, 255);
  // Entries 10 to 245 are read from rgb at byte 3 × 10 = 30 onward, not from byte 0.
  canvas.SetRange(rgb, 10, 245);
  uint8_t after[768];
  canvas.GetRange(after, 0, 255);
  // Entry 10 comes from byte 30 onward, not from byte 0.
  EXPECT_EQ(0, std::memcmp(after + 30, rgb + 30, 708));
  EXPECT_EQ(0, std::memcmp(after, before, 30));
  EXPECT_EQ(0, std::memcmp(after + 738, before + 738, 30));
  const ColourTableEntry& e = canvas.ColourTable()[10];
  EXPECT_EQ(e.red, rgb[30]);
  EXPECT_EQ(e.green, rgb[31]);
  EXPECT_EQ(e.blue, rgb[32]);
}

TEST(DibCanvas, ResetKeepsSystemColoursAndMarksGameEntries) {
  DibCanvas canvas;
  const PaletteEntry* logical = canvas.LogicalPalette();
  const ColourTableEntry* table = canvas.ColourTable();
  // Entries 0–9 and 246–255 are system colours with flags 0, and the colour table copies their
  // values from the logical palette; entries 10–245 are marked with 1.
  for (int i : {0, 9, 246, 255}) {
    EXPECT_EQ(logical[i].flags, 0) << i;
    EXPECT_EQ(table[i].reserved, 0) << i;
    EXPECT_EQ(table[i].red, logical[i].red) << i;
  }
  for (int i : {10, 128, 245}) {
    EXPECT_EQ(logical[i].flags, 1) << i;
    EXPECT_EQ(table[i].reserved, 1) << i;
  }
  // Entry 0 is black and entry 255 has all three channels at 255.
  EXPECT_EQ(logical[0].red + logical[0].green + logical[0].blue, 0);
  EXPECT_EQ(logical[255].red & logical[255].green & logical[255].blue, 255);
  EXPECT_EQ(canvas.DisplayDepth(), 32);
}

TEST(DibCanvas, PresentShowsTheRealisedColourTable) {
  headless::Reset();
  // An 8×2 window matches the slot, so the frame is 16 bytes, filled with 20 to 35.
  ASSERT_TRUE(plat::OpenWindow("t", 0, 0, 8, 2, true));
  DibCanvas canvas;
  ASSERT_EQ(canvas.AllocSlots(1), 0);
  ASSERT_EQ(canvas.CreateSlot(0, 8, 2), 0);
  uint8_t* bits = canvas.SlotBits(0);
  for (int i = 0; i < 16; ++i) bits[i] = static_cast<uint8_t>(20 + i);
  canvas.SetEntry(20, 1, 2, 3);
  canvas.RecreatePalette();
  // Present shows the palette realised by RecreatePalette, so entry 20 still shows 1, 2, 3 at
  // bytes 60–62 (20 × 3).
  canvas.SetEntry(20, 9, 9, 9);  // not realised until the palette is recreated
  canvas.Present(0, 0, 0);
  ASSERT_EQ(headless::PresentCount(), 1u);
  ASSERT_EQ(headless::LastFrame().size(), 16u);
  EXPECT_EQ(headless::LastFrame()[3], 23);
  ASSERT_EQ(headless::LastPalette().size(), 768u);
  EXPECT_EQ(headless::LastPalette()[60], 1);
  EXPECT_EQ(headless::LastPalette()[61], 2);
  EXPECT_EQ(headless::LastPalette()[62], 3);
  // Slot 1 does not exist, so nothing is presented and the count stays 1.
  canvas.Present(1, 0, 0);  // no such slot
  EXPECT_EQ(headless::PresentCount(), 1u);
  plat::CloseWindow();
  headless::Reset();
}

TEST(GreenRamp, FillsEntries224To239AndReachesTheCanvas) {
  std::memset(PaletteRGB, 0, sizeof PaletteRGB);
  // Fills entries 224–239 with red = blue = 2i and green = 5i + 65, e.g. i = 15 gives (30, 140,
  // 30), and writes them into GameCanvas too.
  SetGreenRamp();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(PaletteRGB[3 * (224 + i)], 2 * i);
    EXPECT_EQ(PaletteRGB[3 * (224 + i) + 1], 5 * i + 65);
    EXPECT_EQ(PaletteRGB[3 * (224 + i) + 2], 2 * i);
    uint8_t r, g, b;
    GameCanvas.GetEntry(224 + i, &r, &g, &b);
    EXPECT_EQ(g, 5 * i + 65);
  }
}

}  // namespace
