// Whole wars from fixed seeds, run frame by frame as the game runs them, with
// every invariant checked after every frame. Their outcome, length and kill
// counts are pinned: any drift in a rule of the war (an order of draws, a
// tie-break, a box) changes them.
#include <gtest/gtest.h>


#include "battle/battle_records.h"
#include "tools/sim/sim_player.h"
#include "battle/invariants.h"
#include "battle/war_frame.h"
#include "battle/war_seams.h"
#include "battle/war_setup.h"
#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "input/touch.h"
#include "player/options.h"
#include "player/record.h"

namespace {

bool Ended = false;
int EndRecorder(int outcome) {
  Ended = true;
  Battle.outcome = outcome;
  Battle.phase = PH_CAMERA;
  SumKills();
  return 0;
}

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
  EndWarSeam = EndRecorder;
  OptionFlags = OPT_DEFAULT;
  SlowToggle = 0;
  TouchMove = 0;
  for (const PinnedWar& w : wars) {
    SCOPED_TRACE("seed " + std::to_string(w.seed));
    NewGame();
    Player.territory = static_cast<int16_t>(w.territory);
    Player.warCount = w.warsBefore;
    Player.level = static_cast<uint16_t>(w.level);
    ContinueCopy = Player;
    ResumeContinue();
    GameRandom.SeedWith(w.seed);
    ASSERT_EQ(StartWar(), 0);
    Battle.phase = PH_FIGHT;

    int woods = 0;
    for (const GridCell& cell : BattleGrid) woods += (cell.cellFlags & CELL_WOODS) ? 1 : 0;
    EXPECT_STREQ(WarLayout == LAYOUT_NORTH_SOUTH ? "north-south" : "west-east", w.layout);
    EXPECT_EQ(Battle.squadCount, w.squads);
    EXPECT_EQ(Battle.liveKorvel, w.korvelStart);
    EXPECT_EQ(Battle.liveEnemd, w.enemdStart);
    EXPECT_EQ(woods, w.woods);

    InvariantWatch watch;
    ASSERT_EQ(CheckWarInvariants(watch), "");
    Ended = false;
    int frames = 0;
    while (!Ended && frames < 10000) {
      ++frames;
      SimulatedPlayerInput(w.attack);
      ASSERT_NE(WarFrame(0), TASK_ABORT);
      std::string broken = CheckWarInvariants(watch);
      ASSERT_EQ(broken, "") << "frame " << frames;
    }
    EXPECT_EQ(Battle.outcome, w.outcome);
    EXPECT_EQ(frames, w.frames);
    EXPECT_EQ(Battle.playerKills, w.playerKills);
    EXPECT_EQ(Battle.mercenaryKills, w.mercenaryKills);
    EXPECT_EQ(Battle.liveKorvel, w.korvelLeft);
    EXPECT_EQ(Battle.liveEnemd, w.enemdLeft);
  }
  EndWarSeam = nullptr;
  Input = InputState{};
}

}  // namespace
