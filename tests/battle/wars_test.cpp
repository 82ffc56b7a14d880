// Whole wars from fixed seeds, each made from a record and its seed and
// stepped frame by frame as the game steps them, with every invariant checked
// after every frame. Their outcome, length and kill counts are pinned: any
// drift in a rule of the war (an order of draws, a tie-break, a box) changes
// them.
#include <gtest/gtest.h>

#include "battle/battle_records.h"
#include "battle/invariants.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"
#include "player/record.h"
#include "tools/sim/sim_player.h"

namespace {

struct PinnedWar {
  uint32_t seed;
  int territory;
  uint32_t warsBefore;
  int level;
  bool attack;
  // set-up
  const char* layout;
  int squads, korvelStart, enemdStart, woods;
  // result
  int outcome, frames, playerKills, mercenaryKills, korvelLeft, enemdLeft;
};

// Pinned from wars in which every unit in the middle of a step or a blow
// turns to face it each time its squad is commanded, not only one that has
// just decided. Facing feeds the hesitation of a soldier turning right
// round, so that rule alone moved every one of these wars.
TEST(WholeWars, PinnedOutcomesLengthsAndKills) {
  const PinnedWar wars[] = {
      {11, 20, 0, 1, false, "west-east", 15, 174, 89, 4922, WAR_VICTORY, 1458, 0, 0, 162, 3},
      {22, 60, 6, 8, false, "north-south", 23, 208, 191, 5171, WAR_DRAW, 3020, 2, 7, 100, 56},
      {33, 97, 15, 20, false, "west-east", 24, 157, 351, 5351, WAR_GENERAL_DIED, 925, 0, 0, 25, 324},
      {44, 30, 2, 3, true, "north-south", 20, 208, 140, 4941, WAR_PLAYER_DIED, 572, 0, 0, 191, 123},
  };
  CurrentWar = War{};  // the slow-speed toggle at rest
  for (const PinnedWar& w : wars) {
    SCOPED_TRACE("seed " + std::to_string(w.seed));
    NewGame();
    PlayerRecord record = Player;
    record.territory = static_cast<int16_t>(w.territory);
    record.warCount = w.warsBefore;
    record.level = static_cast<uint16_t>(w.level);
    ASSERT_EQ(MakeWar(record, w.seed), 0);
    const War& war = CurrentWar;

    int woods = 0;
    for (const GridCell& cell : war.grid) woods += (cell.cellFlags & CELL_WOODS) ? 1 : 0;
    EXPECT_STREQ(war.layout == LAYOUT_NORTH_SOUTH ? "north-south" : "west-east", w.layout);
    EXPECT_EQ(war.battle.squadCount, w.squads);
    EXPECT_EQ(war.battle.liveKorvel, w.korvelStart);
    EXPECT_EQ(war.battle.liveEnemd, w.enemdStart);
    EXPECT_EQ(woods, w.woods);

    InvariantWatch watch;
    ASSERT_EQ(CheckWarInvariants(war, watch), "");
    int frames = 0;
    WarStep step;
    do {
      ++frames;
      step = StepWar(SimulatedPlayerInput(w.attack));
      ASSERT_NE(step.result, STEP_PAUSED);
      std::string broken = CheckWarInvariants(war, watch);
      ASSERT_EQ(broken, "") << "frame " << frames;
    } while (step.result == STEP_GOES_ON && frames < 10000);
    EXPECT_EQ(step.result, STEP_ENDED);
    EXPECT_EQ(step.outcome, w.outcome);
    EXPECT_EQ(war.battle.outcome, w.outcome);
    EXPECT_EQ(frames, w.frames);
    EXPECT_EQ(war.battle.playerKills, w.playerKills);
    EXPECT_EQ(war.battle.mercenaryKills, w.mercenaryKills);
    EXPECT_EQ(war.battle.liveKorvel, w.korvelLeft);
    EXPECT_EQ(war.battle.liveEnemd, w.enemdLeft);
  }
}

}  // namespace
