// The palette the system bank names: ramps darkest first, and the fixed
// indexes the code uses carrying their meanings.
#include <gtest/gtest.h>

#include "gfx/v12.h"
#include "tests/art/bank_reader.h"

namespace {

// Channels are held as int so the sums, such as 3 * 255, and the margins in the checks below are
// plain integers.
struct Rgb {
  int r, g, b;
};

// At reads three bytes per index, red, green and blue in order, so index 255 reads up to byte 767
// of the palette.
class GamePalette : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp, and the test body then does not run with pal still null.
  void SetUp() override {
    ASSERT_TRUE(arttest::LoadBank(KORVEL_ART_STAGE, "sys", &sys));
    pal = sys.Palette(sys.FrameInfo(0).palette);
  }
  Rgb At(int i) const { return Rgb{pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]}; }
  // Rec. 601 weights, so black gives 0 and white gives 255.
  double Luma(int i) const {
    Rgb c = At(i);
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  }
  CV12 sys;
  const uint8_t* pal = nullptr;
};

// Ramps 1-14 cover indexes 16-239, sixteen steps each; ramp 2, for example, is 32-47. Ramps 0 and
// 15 are not checked.
TEST_F(GamePalette, RampsRunDarkestFirst) {
  for (int ramp = 1; ramp <= 14; ++ramp)
    for (int j = 1; j < 16; ++j)
      EXPECT_GE(Luma(16 * ramp + j), Luma(16 * ramp + j - 1)) << "ramp " << ramp << " step " << j;
}

// Ramp 1 is grey throughout: index 16 is black, 31 is white, and every step between has equal
// channels.
TEST_F(GamePalette, BlackAndWhiteEnds) {
  EXPECT_EQ(At(16).r + At(16).g + At(16).b, 0);
  EXPECT_EQ(At(31).r + At(31).g + At(31).b, 3 * 255);
  for (int j = 16; j < 32; ++j) EXPECT_TRUE(At(j).r == At(j).g && At(j).g == At(j).b) << j;
}

// Step i is (2i, 5i + 65, 2i): index 224 is (0, 65, 0) and index 239 is (30, 140, 30).
TEST_F(GamePalette, GreenRampAsTheGameSetsIt) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(At(224 + i).r, 2 * i);
    EXPECT_EQ(At(224 + i).g, 5 * i + 65);
    EXPECT_EQ(At(224 + i).b, 2 * i);
  }
}

// holds is the test applied to the colour at index; what only labels the failure message.
struct Meaning {
  int index;
  const char* what;
  bool (*holds)(Rgb);
};

// Mixing the fixture with the parameter interface gives every Meaning case the same loaded palette
// from SetUp.
class FixedIndexes : public GamePalette, public ::testing::WithParamInterface<Meaning> {};

TEST_P(FixedIndexes, CarryTheirMeaning) {
  EXPECT_TRUE(GetParam().holds(At(GetParam().index))) << GetParam().index << " should be " << GetParam().what;
}

bool Blue(Rgb c) { return c.b > c.r + 40 && c.b > c.g; }
bool Red(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool Green(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }
bool BrightYellow(Rgb c) { return c.r > 200 && c.g > 200 && c.b < 150; }
// Orange and Yellow part at green 180: a green of 179 counts as orange, 180 as yellow.
bool Orange(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 180 && c.b < 80; }
bool Yellow(Rgb c) { return c.r > 200 && c.g >= 180 && c.b < 100; }

INSTANTIATE_TEST_SUITE_P(
    Meanings, FixedIndexes,
    ::testing::Values(Meaning{39, "Korvel's blue (territory gauge)", Blue}, Meaning{40, "Korvel's blue (general)", Blue},
                      Meaning{42, "Korvel's units", Blue}, Meaning{47, "Korvel's units", Blue},
                      Meaning{74, "full-health green", Green}, Meaning{94, "the bright cursor", BrightYellow},
                      Meaning{121, "danger red", Red}, Meaning{123, "wounded orange", Orange},
                      Meaning{125, "fair yellow", Yellow}, Meaning{181, "Enemd's red (gauge back)", Red},
                      Meaning{185, "Enemd's units", Red}, Meaning{187, "Enemd's general", Red},
                      Meaning{190, "Enemd's units", Red}, Meaning{191, "the hit-point back's blink", Red}));

// The three health colours must rise in brightness from danger through wounded to fair.
TEST_F(GamePalette, HealthColoursBrightenTowardFair) {
  EXPECT_LT(Luma(121), Luma(123));
  EXPECT_LT(Luma(123), Luma(125));
}

}  // namespace
