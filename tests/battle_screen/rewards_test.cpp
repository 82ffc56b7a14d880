// What a war is worth: gold, experience and territory from the kill tallies
// and the record, their limits, the mercenary reward and the death penalty.
#include <gtest/gtest.h>

#include <set>

#include "battle/battle_records.h"
#include "battle/end_war.h"
#include "battle/settlement.h"
#include "engine/random.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

struct Tally {
  int pg, pc, ps;  // the player's generals, captains, soldiers
  int mg, mc, ms;  // the mercenaries'
};

void SetTally(const Tally& t) {
  Battle.playerKilledGenerals = static_cast<uint8_t>(t.pg);
  Battle.playerKilledCaptains = static_cast<uint16_t>(t.pc);
  Battle.playerKilledSoldiers = static_cast<uint16_t>(t.ps);
  Battle.mercKilledGenerals = static_cast<uint8_t>(t.mg);
  Battle.mercKilledCaptains = static_cast<uint16_t>(t.mc);
  Battle.mercKilledSoldiers = static_cast<uint16_t>(t.ms);
  SumKills();
}

class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearField(7); }
  static void Record(int territory, int level, uint32_t warCount) {
    Player.territory = static_cast<int16_t>(territory);
    Player.level = static_cast<uint16_t>(level);
    Player.warCount = warCount;
  }
};

TEST_F(RewardsTest, TheWorkedVictory) {
  Record(50, 10, 5);
  SetTally({1, 2, 30, 0, 0, 10});
  std::set<int> gains;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GameRandom.SeedWith(seed);
    ComputeRewards(WAR_VICTORY);
    EXPECT_EQ(Battle.bonusGold, 260);
    EXPECT_EQ(Battle.bonusExp, 361);
    gains.insert(Battle.bonusTerritory);
  }
  EXPECT_EQ(gains, (std::set<int>{6, 7, 8, 9, 10}));
}

TEST_F(RewardsTest, GoldAndExperienceByOutcome) {
  struct Case {
    int outcome, territory, level;
    Tally tally;
    int gold, exp;
  } cases[] = {
      // S = 210, K = 340, T = 10, G = 30.
      {WAR_DRAW, 50, 10, {1, 2, 30, 0, 0, 10}, 210 / 4 + 30 + 10, 21 + 340},
      {WAR_GENERAL_DIED, 50, 10, {1, 2, 30, 0, 0, 10}, 30 / 2 + 210 / 8, 21 + 340},
      // A lost war with nothing killed still pays half of G.
      {WAR_GENERAL_DIED, 39, 7, {0, 0, 0, 0, 0, 0}, 7, 0},
      // Mercenaries' kills weigh half, and count once in K.
      {WAR_VICTORY, 20, 1, {0, 0, 0, 1, 3, 7}, 2 + 87 + 20, 8 + 11},
      // Territory bands: 5, 15, 25, 50, 60, 80.
      {WAR_DRAW, 40, 1, {0, 0, 0, 0, 0, 0}, 5 + 2 + 10, 0},
      {WAR_DRAW, 69, 1, {0, 0, 0, 0, 0, 0}, 15 + 2 + 10, 0},
      {WAR_DRAW, 70, 1, {0, 0, 0, 0, 0, 0}, 25 + 2 + 10, 0},
      {WAR_DRAW, 89, 1, {0, 0, 0, 0, 0, 0}, 50 + 2 + 10, 0},
      {WAR_DRAW, 98, 1, {0, 0, 0, 0, 0, 0}, 60 + 2 + 10, 0},
      {WAR_DRAW, 99, 1, {0, 0, 0, 0, 0, 0}, 80 + 2 + 10, 0},
      // From level 150 on the level part stops at 300.
      {WAR_DRAW, 10, 149, {0, 0, 0, 0, 0, 0}, 298 + 10, 0},
      {WAR_DRAW, 10, 150, {0, 0, 0, 0, 0, 0}, 300 + 10, 0},
      {WAR_DRAW, 10, 9999, {0, 0, 0, 0, 0, 0}, 300 + 10, 0},
      // Dying earns nothing at all.
      {WAR_PLAYER_DIED, 50, 10, {1, 2, 30, 0, 0, 10}, 0, 0},
  };
  for (const Case& c : cases) {
    Record(c.territory, c.level, 4);
    SetTally(c.tally);
    ComputeRewards(c.outcome);
    EXPECT_EQ(Battle.bonusGold, c.gold) << "outcome " << c.outcome << " territory " << c.territory;
    EXPECT_EQ(Battle.bonusExp, c.exp) << "outcome " << c.outcome << " territory " << c.territory;
    if (c.outcome == WAR_PLAYER_DIED) {
      EXPECT_EQ(Battle.bonusTerritory, 0);
    }
  }
}

// Every territory change the rules allow for a start, over many draws.
std::set<int> Changes(int outcome, int territory, uint32_t warCount) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    ClearField(seed);
    Player.territory = static_cast<int16_t>(territory);
    Player.warCount = warCount;
    ComputeRewards(outcome);
    seen.insert(Battle.bonusTerritory);
  }
  return seen;
}

TEST_F(RewardsTest, TerritoryLimits) {
  using S = std::set<int>;
  EXPECT_EQ(Changes(WAR_VICTORY, 80, 3), (S{6, 7, 8, 9, 10}));
  EXPECT_EQ(Changes(WAR_VICTORY, 84, 3), (S{6}));  // the random gain is cut to reach 90
  EXPECT_EQ(Changes(WAR_VICTORY, 88, 3), (S{2}));
  for (int t = 90; t <= 97; ++t) EXPECT_EQ(Changes(WAR_VICTORY, t, 3), (S{2})) << t;
  // The territory may not end at 100.
  EXPECT_EQ(Changes(WAR_VICTORY, 98, 3), (S{1}));
  EXPECT_EQ(Changes(WAR_VICTORY, 99, 3), (S{0}));
  // A lost first war costs 8; later ones 9 or 10, never down to 0.
  EXPECT_EQ(Changes(WAR_GENERAL_DIED, 50, 1), (S{-8}));
  EXPECT_EQ(Changes(WAR_GENERAL_DIED, 50, 2), (S{-10, -9}));
  EXPECT_EQ(Changes(WAR_GENERAL_DIED, 5, 2), (S{-4}));
  EXPECT_EQ(Changes(WAR_GENERAL_DIED, 8, 1), (S{-7}));
  EXPECT_EQ(Changes(WAR_GENERAL_DIED, 1, 1), (S{0}));
  for (int t = 1; t <= 99; ++t) EXPECT_EQ(Changes(WAR_DRAW, t, 5), (S{0})) << t;
}

TEST_F(RewardsTest, ADefeatAtFiveInALaterWarLeavesOne) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    ClearField(seed);
    Player.territory = 5;
    Player.warCount = 6;
    ComputeRewards(WAR_GENERAL_DIED);
    ApplyRewardsToRecord(WAR_GENERAL_DIED);
    EXPECT_EQ(Player.territory, 1);
  }
}

TEST_F(RewardsTest, GoldStopsAtTheCapAndTheRecordFollowsTheBestWar) {
  Player.gold = 99950;
  Player.bestBonusGold = 300;
  Battle.bonusGold = 400;
  ApplyRewardsToRecord(WAR_DRAW);
  EXPECT_EQ(Player.gold, MAX_GOLD);
  EXPECT_EQ(Player.bestBonusGold, 400);

  Player.gold = 10;
  Battle.bonusGold = 250;
  ApplyRewardsToRecord(WAR_DRAW);
  EXPECT_EQ(Player.gold, 260);
  EXPECT_EQ(Player.bestBonusGold, 400);  // a smaller war leaves the record
}

TEST_F(RewardsTest, TheRecordStaysWhereTheSaveFileCanKeepIt) {
  // A record above what a save may hold would make the next start throw the
  // player away; it stops at the highest value a save keeps.
  Player.bestBonusGold = 1200;
  Battle.bonusGold = 2500;
  ApplyRewardsToRecord(WAR_VICTORY);
  EXPECT_EQ(Player.bestBonusGold, MAX_BEST_BONUS_GOLD);
  Player.checksum = RecordChecksum(Player);
  EXPECT_EQ(ValidateRecord(), 0);
}

TEST_F(RewardsTest, ExperienceRaisesTheLevelAndTheUnitComesBackWhole) {
  Player.level = 3;
  Player.expToNext = 50;
  PlayerUnit.hp = 7;
  Battle.bonusExp = 50;
  ApplyRewardsToRecord(WAR_DRAW);
  EXPECT_EQ(Player.level, 4);
  EXPECT_EQ(PlayerUnit.hp, PlayerUnit.maxHp);
  EXPECT_EQ(Player.soldiersLeft, Player.soldiersHired);
  for (const Squad& s : SquadTable) EXPECT_EQ(s.formation, FORMATION_UNUSED);
}

TEST_F(RewardsTest, TerritoryIsClampedWhenApplied) {
  Player.territory = 3;
  Battle.bonusTerritory = -10;
  ApplyRewardsToRecord(WAR_GENERAL_DIED);
  EXPECT_EQ(Player.territory, 0);
  Player.territory = 97;
  Battle.bonusTerritory = 10;
  ApplyRewardsToRecord(WAR_VICTORY);
  EXPECT_EQ(Player.territory, 100);
}

TEST_F(RewardsTest, MercenaryReward) {
  struct Case {
    int outcome, playerGenerals, mercGenerals;
    int soldiers, archers;
    int soldiersAfter, archersAfter;
  } cases[] = {
      {WAR_VICTORY, 1, 0, 8, 8, 9, 8},    // soldiers on a tie
      {WAR_VICTORY, 1, 0, 9, 8, 9, 9},    // the smaller unit grows
      {WAR_VICTORY, 1, 0, 7, 8, 8, 8},
      {WAR_VICTORY, 1, 0, 14, 13, 14, 14},
      {WAR_VICTORY, 1, 0, 14, 14, 14, 14},  // both full
      {WAR_VICTORY, 0, 1, 8, 8, 8, 8},    // a mercenary's kill does not count
      {WAR_GENERAL_DIED, 1, 0, 8, 8, 8, 8},
      {WAR_DRAW, 1, 0, 8, 8, 8, 8},
  };
  for (const Case& c : cases) {
    ClearField(3);
    Player.soldiersHired = static_cast<uint8_t>(c.soldiers);
    Player.archersHired = static_cast<uint8_t>(c.archers);
    Battle.playerKilledGenerals = static_cast<uint8_t>(c.playerGenerals);
    Battle.mercKilledGenerals = static_cast<uint8_t>(c.mercGenerals);
    ApplyRewardsToRecord(c.outcome);
    EXPECT_EQ(Player.soldiersHired, c.soldiersAfter) << c.soldiers << "/" << c.archers;
    EXPECT_EQ(Player.archersHired, c.archersAfter) << c.soldiers << "/" << c.archers;
  }
}

TEST_F(RewardsTest, EndingAWarWithoutScreenPunishesAtOnceAndRewardsLater) {
  Player.gold = 100;
  Player.territory = 25;
  Player.warCount = 1;
  NewGameOffered = 1;
  SetTally({0, 0, 3, 0, 0, 0});
  SettleWarEnd(WAR_PLAYER_DIED);
  EXPECT_EQ(Player.gold, 67);
  EXPECT_EQ(Player.territory, 12);
  EXPECT_EQ(NewGameOffered, 1);  // dying in the first war keeps New game
  EXPECT_EQ(Battle.phase, PH_CAMERA);
  EXPECT_EQ(Battle.playerKills, 3);
  EXPECT_EQ(Battle.bonusGold, 0);

  ClearField(4);
  Player.gold = 99;
  Player.territory = 25;
  Player.warCount = 2;
  SettleWarEnd(WAR_PLAYER_DIED);
  EXPECT_EQ(Player.gold, 66);
  EXPECT_EQ(NewGameOffered, 0);  // a later war takes it away

  ClearField(5);
  Player.gold = 100;
  Player.territory = 30;
  Player.level = 1;
  SetTally({0, 0, 3, 0, 0, 0});
  SettleWarEnd(WAR_DRAW);
  EXPECT_EQ(Player.gold, 100);
  EXPECT_EQ(Battle.bonusGold, 6 / 4 + 2 + 10);
  ApplyRewardsToRecord(WAR_DRAW);
  EXPECT_EQ(Player.gold, 113);
  EXPECT_EQ(Player.territory, 30);
}

TEST_F(RewardsTest, TheCameraTravelsToTheFallenGeneral) {
  AddUnit(UT_PLAYER, 30, 70, SQUAD_PLAYER);
  AddUnit(UT_KORVEL_GENERAL, 40, 80, SQUAD_KORVEL_GENERAL);
  AddUnit(UT_ENEMD_GENERAL, 60, 20, SQUAD_ENEMD_GENERAL);
  struct Case {
    int outcome, toX, toY;
  } cases[] = {{WAR_DRAW, 30, 70}, {WAR_PLAYER_DIED, 30, 70}, {WAR_GENERAL_DIED, 40, 80}, {WAR_VICTORY, 60, 20}};
  for (const Case& c : cases) {
    SettleWarEnd(c.outcome);
    EXPECT_EQ(Battle.cameraX, 30);
    EXPECT_EQ(Battle.cameraY, 70);
    EXPECT_EQ(Battle.cameraToX, c.toX) << c.outcome;
    EXPECT_EQ(Battle.cameraToY, c.toY) << c.outcome;
  }
}

}  // namespace
