// The battlefield view: where it stands for a followed cell, how it slides
// under a walking player and stops at the field's edges, that the ground
// always fills the window, and what the cells, arrows and mini-map show.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "engine/input_snapshot.h"
#include "engine/tick.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"
#include "tests/battle_screen/screen_fixture.h"
#include "tests/support/test_banks.h"

using namespace battle_test;

namespace {

constexpr int EAST = ACTION_MOVE + 2, WEST = ACTION_MOVE + 6, NORTH = ACTION_MOVE + 0, SOUTH_EAST = ACTION_MOVE + 3;

struct ViewCase {
  int cx, cy, action, step;
  int vx, vy, ox, oy;
};

TEST(FieldView, PinsAtTheEdgesAndSlidesUnderAWalker) {
  const ViewCase cases[] = {
      // Standing: the followed cell is the 11th column and 7th row of the view.
      {60, 50, 0, 0, 50, 44, -40, -56},
      {5, 3, 0, 0, 0, 0, -40, -56},
      {115, 97, 0, 0, 100, 88, -40, -56},
      // Walking east in the middle: the ground slides 8 pixels a frame.
      {60, 50, EAST, 0, 50, 44, -40, -56},
      {60, 50, EAST, 1, 50, 44, -48, -56},
      {60, 50, EAST, 2, 50, 44, -56, -56},
      {61, 50, EAST, 3, 51, 44, -32, -56},
      // Diagonally both ways.
      {60, 50, SOUTH_EAST, 2, 50, 44, -56, -72},
      {61, 51, SOUTH_EAST, 3, 51, 45, -32, -48},
      // Pinned to the left edge: no slide at x = 5, east or west.
      {5, 50, EAST, 2, 0, 44, -40, -56},
      {5, 50, WEST, 2, 0, 44, -40, -56},
      // At x = 10 the view starts at column 0 but slides when walking east...
      {10, 50, EAST, 1, 0, 44, -48, -56},
      {11, 50, EAST, 3, 1, 44, -32, -56},
      // ...and not west, across the point where it becomes pinned.
      {10, 50, WEST, 2, 0, 44, -40, -56},
      // Walking east into column 10 from 9 (pinned before, free after): the
      // last frames do not slide back.
      {10, 50, EAST, 3, 0, 44, -40, -56},
      // The right and bottom edges.
      {110, 50, WEST, 1, 100, 44, -32, -56},
      {109, 50, WEST, 3, 99, 44, -48, -56},
      {110, 50, EAST, 2, 100, 44, -40, -56},
      {60, 94, SOUTH_EAST - 1 + 2, 2, 50, 88, -40, -56},  // walking south at the bottom
      {60, 6, NORTH, 2, 50, 0, -40, -56},
      {60, 7, NORTH, 1, 50, 1, -40, -48},
      // Attacks never move the view.
      {60, 50, ACTION_ATTACK + 2, 1, 50, 44, -40, -56},
  };
  for (const ViewCase& c : cases) {
    FieldView v = PlaceFieldView(c.cx, c.cy, c.action, c.step);
    EXPECT_EQ(v.vx, c.vx) << c.cx << "," << c.cy << " action " << c.action << " step " << c.step;
    EXPECT_EQ(v.vy, c.vy) << c.cx << "," << c.cy << " action " << c.action << " step " << c.step;
    EXPECT_EQ(v.ox, c.ox) << c.cx << "," << c.cy << " action " << c.action << " step " << c.step;
    EXPECT_EQ(v.oy, c.oy) << c.cx << "," << c.cy << " action " << c.action << " step " << c.step;
  }
}

// The player's screen position over a four-frame walk from (x, y) in a direction.
std::vector<int> WalkedScreenX(int x, int y, int d) {
  std::vector<int> xs;
  ClearField(1);
  AddUnit(UT_PLAYER, x, y, SQUAD_PLAYER);
  for (int step = 0; step < 4; ++step) {
    if (step == 3) {
      // The cell changes on the third frame.
      CellAt(PlayerUnit.x, PlayerUnit.y).unit = 0;
      PlayerUnit.x = static_cast<uint8_t>(PlayerUnit.x + DirDX[d]);
      PlayerUnit.y = static_cast<uint8_t>(PlayerUnit.y + DirDY[d]);
      CellAt(PlayerUnit.x, PlayerUnit.y).unit = 1;
    }
    SetAction(1, ACTION_MOVE + d, step);
    DrawField(PlayerUnit.x, PlayerUnit.y, PlayerUnit.action, PlayerUnit.step);
    xs.push_back(Battle.playerScreenX);
  }
  return xs;
}

TEST(FieldView, HitPointColoursAreTheGeneralsOwnElseByHowFullTheGaugeIs) {
  const struct {
    uint8_t type, hp, maxHp, colour;
  } cases[] = {
      {1, 10, 200, 44},  {5, 200, 200, 40}, {3, 80, 80, 74},  {3, 40, 80, 125}, {3, 39, 80, 123},
      {3, 8, 80, 123},   {3, 7, 80, 121},   {3, 0, 80, 121},  {0, 60, 120, 125}, {0, 12, 120, 123},
      {0, 11, 120, 121}, {3, 0, 0, 74},     {3, 5, 0, 125},
  };
  for (const auto& c : cases) {
    Unit u{};
    u.type = c.type;
    u.hp = c.hp;
    u.maxHp = c.maxHp;
    EXPECT_EQ(HitPointColour(&u), c.colour) << int(c.type) << " " << int(c.hp) << "/" << int(c.maxHp);
  }
  EXPECT_EQ(HitPointColour(nullptr), 16);
}

TEST_F(ScreenTest, TheFollowedPlayerStaysPutWhileTheGroundSlides) {
  EXPECT_EQ(WalkedScreenX(60, 50, 2), (std::vector<int>{280, 280, 280, 280}));
  EXPECT_EQ(WalkedScreenX(10, 50, 2), (std::vector<int>{280, 280, 280, 280}));
  // Pinned: the player walks across the still view.
  EXPECT_EQ(WalkedScreenX(5, 50, 2), (std::vector<int>{120, 128, 136, 144}));
  EXPECT_EQ(WalkedScreenX(5, 50, 6), (std::vector<int>{120, 112, 104, 96}));
}

TEST_F(ScreenTest, AnAttackerLeansSixteenPixelsTowardItsTarget) {
  AddUnit(UT_PLAYER, 60, 50, SQUAD_PLAYER);
  for (int step = 0; step < 3; ++step) {
    SetAction(1, ACTION_ATTACK + 2, step);
    DrawField(60, 50, 0, 0);
    EXPECT_EQ(Battle.playerScreenX, 280 + 16);
    EXPECT_EQ(Battle.playerScreenY, 136);
  }
}

TEST_F(ScreenTest, TheGroundFillsTheWindowAtEveryEdgeAndEveryStep) {
  if (!screen_test::LoadBuiltWarBanks()) GTEST_SKIP() << "this build made no data.pac";
  // A colour no ground picture uses shows any gap.
  constexpr uint8_t GAP = 255;
  ClearField(1);
  for (int i = 0; i < GRID_CELLS; ++i) BattleGrid[i].terrain = static_cast<uint8_t>((i % 8) | ((i % 5) << 4));
  const int spots[][2] = {{2, 2}, {2, 50}, {2, 98}, {60, 2}, {60, 50}, {60, 98}, {118, 2}, {118, 50}, {118, 98},
                          {10, 6}, {11, 7}, {109, 93}, {110, 94}, {9, 50}, {60, 5}};
  for (const auto& s : spots)
    for (int d = 0; d < 8; ++d)
      for (int step = 0; step < 4; ++step) {
        testbanks::UseTestFrameBuffer(GAP);
        FieldClip.pixels = FrameBuffer.pixels;
        DrawField(s[0], s[1], ACTION_MOVE + d, step);
        int gaps = testbanks::CountColour(32, 16, 576, 320, GAP);
        ASSERT_EQ(gaps, 0) << "at " << s[0] << "," << s[1] << " walking " << d << " step " << step;
        // Nothing is drawn outside the field's clip.
        ASSERT_EQ(screen_test::CountNot(0, 0, 12, 480, GAP), 0);
        ASSERT_EQ(screen_test::CountNot(0, 352, 640, 128, GAP), 0);
      }
}

TEST_F(ScreenTest, ArrowsOfFallenArchersAreNotDrawn) {
  std::vector<toolkit::V12Frame> arrows;
  for (int d = 0; d < 8; ++d) arrows.push_back(testbanks::Dot(80, 80, 40, 40, static_cast<uint8_t>(50 + d)));
  testbanks::AttachFrames(BankYa, arrows);
  int live = AddUnit(UT_KORVEL_ARCHER, 60, 52, 3);
  int fallen = AddUnit(UT_ENEMD_ARCHER, 62, 46, 4);
  int far = AddUnit(UT_ENEMD_ARCHER, 62, 40, 4);
  for (int a : {live, fallen, far}) UnitTable[a].arrowDir = 1;
  UnitTable[live].arrowX = 60, UnitTable[live].arrowY = 49;
  UnitTable[fallen].arrowX = 62, UnitTable[fallen].arrowY = 48;
  UnitTable[fallen].hp = 0;
  UnitTable[far].arrowX = 62, UnitTable[far].arrowY = 20;  // out of the view
  DrawArrows(&FrameBuffer, &FieldClip, -40, -56, 50, 44, 20, 12);
  // The Korvel archer's arrow through the Korvel arrow tint; nothing else.
  EXPECT_EQ(testbanks::Pixel(-40 + 32 * 10 + 40, -56 + 32 * 5 + 40), TintTable[9][50]);
  EXPECT_EQ(screen_test::CountNot(0, 0, 640, 480, 0), 1);
  // While the fallen archer still stood, his arrow showed in Enemd's tint.
  UnitTable[fallen].hp = 3;
  DrawArrows(&FrameBuffer, &FieldClip, -40, -56, 50, 44, 20, 12);
  EXPECT_EQ(testbanks::Pixel(-40 + 32 * 12 + 40, -56 + 32 * 4 + 40), TintTable[10][50]);
}

TEST_F(ScreenTest, FiguresByFacingHitFlashGeneralsMarkersAndBars) {
  // Every figure one dot of its own colour in each bank, so the bank and
  // table it was drawn with show in the pixel.
  std::vector<toolkit::V12Frame> left, right;
  for (int p = 0; p < 11; ++p) {
    left.push_back(testbanks::Dot(80, 80, 40, 40, static_cast<uint8_t>(60 + p)));
    right.push_back(testbanks::Dot(80, 80, 40, 40, static_cast<uint8_t>(80 + p)));
  }
  testbanks::AttachFrames(BankChr, left);
  testbanks::AttachFrames(BankChrH, right);
  std::vector<toolkit::V12Frame> sys(19, testbanks::Solid(1, 1, 0));
  sys[17] = testbanks::Dot(80, 80, 41, 40, 201);
  sys[18] = testbanks::Dot(80, 80, 41, 40, 202);
  testbanks::AttachFrames(BankSys, sys);

  int soldier = AddUnit(UT_KORVEL_SOLDIER, 55, 46, 3);
  int facingEast = AddUnit(UT_ENEMD_SOLDIER, 56, 46, 4);
  SetFacing(UnitTable[facingEast], 2);
  int hit = AddUnit(UT_ENEMD_SOLDIER, 57, 46, 4);
  SetPose(UnitTable[hit], POSE_HIT);
  UnitTable[hit].poseTimer = 3;
  int general = AddUnit(UT_ENEMD_GENERAL, 58, 46, SQUAD_ENEMD_GENERAL);
  auto at = [](int cx, int cy) { return testbanks::Pixel(-40 + 32 * (cx - 50) + 40, -56 + 32 * (cy - 44) + 40); };

  FrameCount = 0;  // the general's marker shows
  DrawFieldCells(&FrameBuffer, &FieldClip, -40, -56, 50, 44, 20, 12);
  EXPECT_EQ(at(55, 46), 60 + 3);
  EXPECT_EQ(at(56, 46), 80 + 7);
  EXPECT_EQ(at(57, 46), TintTable[10][60 + 7]);
  EXPECT_EQ(testbanks::Pixel(-40 + 32 * 8 + 41, -56 + 32 * 2 + 40), 201);
  // Bars: the general always, the plain soldier not, the hit one while its timer runs.
  auto bar = [](int cx, int cy) { return screen_test::CountNot(-40 + 32 * (cx - 50) + 25, -56 + 32 * (cy - 44) + 54, 29, 4, 0); };
  EXPECT_GT(bar(58, 46), 0);
  EXPECT_EQ(bar(55, 46), 0);
  (void)general;

  testbanks::UseTestFrameBuffer(0);
  FieldClip.pixels = FrameBuffer.pixels;
  UnitTable[soldier].barTimer = 2;
  FrameCount = 15;  // the marker's off part of the cycle
  DrawFieldCells(&FrameBuffer, &FieldClip, -40, -56, 50, 44, 20, 12);
  EXPECT_GT(bar(55, 46), 0);
  EXPECT_EQ(UnitTable[soldier].barTimer, 1);
  EXPECT_EQ(testbanks::Pixel(-40 + 32 * 8 + 41, -56 + 32 * 2 + 40), 0);
  // Ctrl shows every bar.
  testbanks::UseTestFrameBuffer(0);
  FieldClip.pixels = FrameBuffer.pixels;
  Input.keys = KEY_CTRL;
  DrawFieldCells(&FrameBuffer, &FieldClip, -40, -56, 50, 44, 20, 12);
  EXPECT_GT(bar(56, 46), 0);
}

TEST_F(ScreenTest, TheMiniMapMarksUnitsAndTheView) {
  AddUnit(UT_PLAYER, 10, 20, SQUAD_PLAYER);
  AddUnit(UT_ENEMD_SOLDIER, 30, 40, 5);
  AddUnit(UT_ENEMD_CAPTAIN, 31, 40, 5);
  AddUnit(UT_KORVEL_SOLDIER, 50, 60, SQUAD_KORVEL_GENERAL);
  testbanks::UseTestFrameBuffer(100);
  Battle.viewX = 40, Battle.viewY = 30, Battle.viewW = 20, Battle.viewH = 12;
  FrameCount = 0;
  DrawMiniMap(&FrameBuffer, 40, 220);
  auto p = [](int i, int j) { return testbanks::Pixel(40 + i, 220 + j); };
  EXPECT_EQ(p(10, 20), 31);
  EXPECT_EQ(p(9, 19), 30);
  EXPECT_EQ(p(29, 39), 184);
  EXPECT_EQ(p(31, 40), 190);
  // The captain's dot, drawn later, covers the left half of the soldier's.
  EXPECT_EQ(p(30, 40), 189);
  EXPECT_EQ(p(50, 60), 45);
  EXPECT_EQ(p(70, 70), TintTable[13][100]);
  EXPECT_EQ(p(39, 29), 30);  // the view frame, pulsing from 30
  EXPECT_EQ(p(59, 41), 30);
  EXPECT_EQ(p(60, 42), TintTable[13][100]);
}

}  // namespace
