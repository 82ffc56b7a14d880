// Friend and foe stay apart for players who do not tell red from green: the
// main colour of every Korvel figure (the player, his mercenaries, Korvel's
// soldiers, captains and general) against that of every Enemd figure, under
// normal vision, protanopia and deuteranopia. Run this test alone to see the
// table of colour differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "gfx/v12.h"
#include "tests/art/bank_reader.h"
#include "tests/art/colour_vision.h"

namespace {

using arttest::Rgb;
using arttest::Vision;

const std::string Stage = KORVEL_ART_STAGE;
constexpr uint8_t OUTLINE = 17;
// Below this CIE76 difference two colours start to read as one at a glance.
constexpr double FRIEND_FOE_MIN = 20.0;

const char* const FigureNames[11] = {"player",         "soldier mercenary", "archer mercenary", "Korvel soldier",
                                     "Korvel archer",  "Korvel captain",    "Korvel general",   "Enemd soldier",
                                     "Enemd archer",   "Enemd captain",     "Enemd general"};
constexpr int FIRST_ENEMD = 7;
constexpr Vision Visions[] = {Vision::NORMAL, Vision::PROTANOPIA, Vision::DEUTERANOPIA};

TEST(ColourVision, SimulationKeepsGreysAndMeasuresLightness) {
  for (Vision v : Visions) {
    for (double grey : {0.0, 60.0, 128.0, 255.0}) {
      Rgb s = arttest::Simulate(Rgb{grey, grey, grey}, v);
      EXPECT_NEAR(s.r, grey, 1.0) << arttest::VisionName(v);
      EXPECT_NEAR(s.g, grey, 1.0) << arttest::VisionName(v);
      EXPECT_NEAR(s.b, grey, 1.0) << arttest::VisionName(v);
    }
  }
  EXPECT_NEAR(arttest::DeltaE76(Rgb{0, 0, 0}, Rgb{255, 255, 255}), 100.0, 0.1);
  // Red and green, far apart to normal eyes, come less than half as far
  // apart without red or green cones; blue and yellow stay apart.
  Rgb red{200, 40, 40}, green{60, 150, 40}, blue{40, 60, 200}, yellow{220, 200, 40};
  const double normal = arttest::DeltaE76(red, green);
  EXPECT_GT(normal, 60.0);
  for (Vision v : {Vision::PROTANOPIA, Vision::DEUTERANOPIA}) {
    EXPECT_LT(arttest::DeltaE76(arttest::Simulate(red, v), arttest::Simulate(green, v)), normal * 0.4)
        << arttest::VisionName(v);
    EXPECT_GT(arttest::DeltaE76(arttest::Simulate(blue, v), arttest::Simulate(yellow, v)), 60.0)
        << arttest::VisionName(v);
  }
}

// The colour a figure shows most of, its rim aside: the tunic.
uint8_t MainColour(const CV12& chr, int frame) {
  std::map<uint8_t, int> counts;
  arttest::ForEachPixel(chr, frame, [&](int, int, uint8_t c) {
    if (c != OUTLINE) ++counts[c];
  });
  uint8_t best = 0;
  int most = 0;
  for (auto [colour, n] : counts)
    if (n > most) {
      most = n;
      best = colour;
    }
  return best;
}

TEST(ColourVision, FriendAndFoeStayApartForRedGreenBlindPlayers) {
  CV12 chr;
  ASSERT_TRUE(arttest::LoadBank(Stage, "chr", &chr));
  ASSERT_EQ(chr.NumFrames(), 11);
  const uint8_t* pal = chr.Palette(chr.FrameInfo(0).palette);
  auto rgb = [pal](uint8_t c) { return Rgb{double(pal[3 * c]), double(pal[3 * c + 1]), double(pal[3 * c + 2])}; };

  std::printf("CIE76 Delta E of the main colours, friend against foe (Machado 2009, severity 1.0)\n");
  std::printf("%-18s %-14s %7s %11s %13s\n", "Korvel", "Enemd", "normal", "protanopia", "deuteranopia");
  double lowest[3] = {1e9, 1e9, 1e9};
  for (int friendFrame = 0; friendFrame < FIRST_ENEMD; ++friendFrame) {
    for (int foeFrame = FIRST_ENEMD; foeFrame < 11; ++foeFrame) {
      Rgb a = rgb(MainColour(chr, friendFrame)), b = rgb(MainColour(chr, foeFrame));
      double e[3];
      for (int v = 0; v < 3; ++v) {
        e[v] = arttest::DeltaE76(arttest::Simulate(a, Visions[v]), arttest::Simulate(b, Visions[v]));
        lowest[v] = std::min(lowest[v], e[v]);
        EXPECT_GE(e[v], FRIEND_FOE_MIN) << FigureNames[friendFrame] << " against " << FigureNames[foeFrame] << ", "
                                        << arttest::VisionName(Visions[v]);
      }
      std::printf("%-18s %-14s %7.1f %11.1f %13.1f\n", FigureNames[friendFrame], FigureNames[foeFrame], e[0], e[1],
                  e[2]);
    }
  }
  std::printf("%-33s %7.1f %11.1f %13.1f\n", "lowest", lowest[0], lowest[1], lowest[2]);
}

}  // namespace
