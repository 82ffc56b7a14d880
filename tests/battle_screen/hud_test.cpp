// The HUD and the briefing: the war clock, the generals' gauges, the hint of
// the first wars, the strengths counted for the briefing and its blinking
// call to start.
#include <gtest/gtest.h>

#include "battle/battle_hud.h"
#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "battle/briefing_open.h"
#include "app/screen_map.h"
#include "engine/screens.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "gfx/framebuffer.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"
#include "tests/battle_screen/screen_fixture.h"
#include "tests/support/test_banks.h"
#include "tests/support/e2e.h"

using namespace battle_test;
using screen_test::ReadDigits;
using screen_test::ReadRow;

namespace {

// The clock's two numbers: the time so far left of the slash, the limit right of it.
std::pair<std::string, std::string> Clock(int warClock) {
  testbanks::UseTestFrameBuffer(0);
  Battle.hudOn = 1;
  Battle.warClock = warClock;
  DrawBattleHud();
  return {ReadDigits(13, 456, 500), ReadDigits(13, 500, 640)};
}

TEST_F(ScreenTest, TheClockCountsTimeUnitsUpToTheLimit) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(Clock(0), (P{"0", "150"}));
  EXPECT_EQ(Clock(19), (P{"0", "150"}));
  EXPECT_EQ(Clock(20), (P{"1", "150"}));
  EXPECT_EQ(Clock(2999), (P{"149", "150"}));
  EXPECT_EQ(Clock(3000), (P{"150", "150"}));
  EXPECT_EQ(Clock(3019), (P{"150", "150"}));
  EXPECT_EQ(Clock(3020), (P{"150", "150"}));
}

TEST_F(ScreenTest, DuringTheOpeningOnlyTheFrameAndPanelAreDrawn) {
  Battle.hudOn = 0;
  Battle.warClock = 400;
  DrawBattleHud();
  EXPECT_EQ(ReadRow(13, 440, 640), "");
  EXPECT_EQ(ReadRow(327, 40, 200), "");
}

TEST_F(ScreenTest, TheFormationHintIsShownInTheFirstThreeWarsOnly) {
  struct Case {
    uint32_t war;
    uint8_t phase;
    bool shown;
  } cases[] = {{1, PH_FIGHT, true},  {3, PH_FIGHT, true},          {4, PH_FIGHT, false},
               {9, PH_FIGHT, false}, {1, PH_BRIEFING, false},     {2, PH_BANNER, false}};
  for (const Case& c : cases) {
    testbanks::UseTestFrameBuffer(0);
    Player.warCount = c.war;
    Battle.hudOn = 1;
    Battle.phase = c.phase;
    DrawBattleHud();
    // "Formation change = Right Click": 26 glyphs of the small font.
    EXPECT_EQ(ReadRow(326, 358, 640).size(), c.shown ? 26u : 0u) << "war " << c.war << " phase " << int(c.phase);
  }
}

TEST_F(ScreenTest, AFallenGeneralsGaugeIsEmpty) {
  int korvel = AddUnit(UT_KORVEL_GENERAL, 50, 80, SQUAD_KORVEL_GENERAL);
  int enemd = AddUnit(UT_ENEMD_GENERAL, 50, 20, SQUAD_ENEMD_GENERAL);
  UnitTable[enemd].hp = static_cast<uint8_t>(UnitTable[enemd].maxHp / 2);
  Battle.hudOn = 1;
  DrawBattleHud();
  EXPECT_EQ(testbanks::CountColour(24, 320, 70, 5, 40), 70 * 5);
  EXPECT_EQ(testbanks::CountColour(109, 320, 35, 5, 187), 35 * 5);
  EXPECT_EQ(testbanks::CountColour(109 + 36, 320, 34, 5, 176), 34 * 5);

  UnitTable[korvel].hp = 0;
  RemoveUnit(korvel);
  testbanks::UseTestFrameBuffer(0);
  DrawBattleHud();
  EXPECT_EQ(testbanks::CountColour(24, 320, 70, 5, 176), 70 * 5);
}

TEST_F(ScreenTest, TheBriefingCountsThePlayerAmongTheCaptainsAndForgetsTheFallen) {
  AddUnit(UT_PLAYER, 60, 80, SQUAD_PLAYER);
  AddUnit(UT_ENEMD_GENERAL, 60, 20, SQUAD_ENEMD_GENERAL);
  AddUnit(UT_KORVEL_GENERAL, 60, 90, SQUAD_KORVEL_GENERAL);
  int captain = AddUnit(UT_KORVEL_CAPTAIN, 30, 80, 3);
  AddUnit(UT_KORVEL_CAPTAIN, 40, 80, 4);
  AddUnit(UT_ENEMD_CAPTAIN, 30, 20, 5);
  AddUnit(UT_ENEMD_CAPTAIN, 40, 20, 6);
  AddUnit(UT_ENEMD_CAPTAIN, 50, 20, 7);
  Battle.playerKilledSoldiers = 4;
  Battle.mercKilledCaptains = 1;
  BriefingSetup();
  EXPECT_EQ(Battle.phase, PH_BRIEFING_OPEN);
  EXPECT_EQ(Battle.generalsKorvel, 1);
  EXPECT_EQ(Battle.generalsEnemd, 1);
  EXPECT_EQ(Battle.captainsKorvel, 3);
  EXPECT_EQ(Battle.captainsEnemd, 3);
  EXPECT_EQ(Battle.playerKills, 4);
  EXPECT_EQ(Battle.mercenaryKills, 1);

  // A captain falls during the fight; the next pause no longer counts him.
  UnitTable[captain].hp = 0;
  RemoveUnit(captain);
  BriefingSetup();
  EXPECT_EQ(Battle.captainsKorvel, 2);
  PlayerUnit.hp = 0;
  BriefingSetup();
  EXPECT_EQ(Battle.captainsKorvel, 1);
}

TEST_F(ScreenTest, TheBriefingOpensThenBlinksItsCallToStart) {
  AddUnit(UT_PLAYER, 60, 50, SQUAD_PLAYER);
  AddUnit(UT_ENEMD_SOLDIER, 70, 20, 4);
  BriefingSetup();
  ASSERT_EQ(AddScreenTasks(SCREEN_BRIEFING), 0);
  GameTasks.Run();  // the first opening step
  EXPECT_EQ(testing_support::LiveTask(TASK_ID_SCREEN), BriefingScreenTask);
  EXPECT_EQ(testing_support::LiveTask(TASK_ID_CONTROL), BriefingControlTask);
  EXPECT_EQ(testing_support::LiveTask(TASK_ID_POINTER), PointerTask);
  // Three more steps grow both windows, the fourth shows them whole.
  for (int n = 0; n < 3 && Battle.phase == PH_BRIEFING_OPEN; ++n) GameTasks.Run();
  EXPECT_EQ(Battle.phase, PH_BRIEFING_OPEN);
  GameTasks.Run();
  EXPECT_EQ(Battle.phase, PH_BRIEFING);

  struct Blink {
    uint32_t frame;
    bool shown;
  } blinks[] = {{0, true}, {19, true}, {20, false}, {31, false}, {32, true}, {51, true}, {52, false}};
  for (const Blink& b : blinks) {
    testbanks::UseTestFrameBuffer(0);
    FrameCount = b.frame;
    GameTasks.Run();
    // "- Click to Wars -": 13 glyphs of the small font.
    EXPECT_EQ(ReadRow(294, 250, 400).size(), b.shown ? 13u : 0u) << "frame " << b.frame;
    // The armies: the player for Korvel, one soldier for Enemd.
    EXPECT_EQ(ReadDigits(72, 130, 180), "1");
    EXPECT_EQ(ReadDigits(72, 230, 280), "1");
  }
}

}  // namespace
