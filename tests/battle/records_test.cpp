// The battle's shared records and helpers: directions by signs, field bounds,
// placing, removing, unlisting and compacting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/battle_records.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

// One case: from ax,ay toward bx,by, with the direction code expected.
struct DirectionCase {
  int ax, ay, bx, by, code;
};

// Only the sign of each offset counts, not its size: 10,10 to 11,30 gives south-east, though the
// offset is almost all south.
TEST(DirectionTo, FollowsOnlyTheSignsOfTheOffset) {
  const DirectionCase cases[] = {
      {10, 10, 10, 10, CODE_NONE},      {10, 10, 10, 9, CODE_NORTH},     {10, 10, 10, 90, CODE_SOUTH},
      {10, 10, 11, 10, CODE_EAST},      {10, 10, 2, 10, CODE_WEST},      {10, 10, 11, 30, CODE_SOUTH_EAST},
      {10, 10, 100, 9, CODE_NORTH_EAST}, {10, 10, 9, 11, CODE_SOUTH_WEST}, {10, 10, 9, 2, CODE_NORTH_WEST},
      {0, 0, 119, 99, CODE_SOUTH_EAST}, {119, 99, 0, 0, CODE_NORTH_WEST},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionTo(c.ax, c.ay, c.bx, c.by), c.code) << c.ax << "," << c.ay << " -> " << c.bx << "," << c.by;
  }
}

// The sum of Chebyshev and Manhattan distance must drop strictly after one step: from 10,10 toward
// 15,12 the code is south-east, and stepping to 11,11 takes Chebyshev from 5 to 4 and Manhattan
// from 7 to 5, a sum of 12 down to 9.
TEST(DirectionTo, EveryCodeStepsBackTowardItsTarget) {
  // One step in the returned direction never takes a cell further away.
  for (int bx = 5; bx <= 15; ++bx) {
    for (int by = 5; by <= 15; ++by) {
      int code = DirectionTo(10, 10, bx, by);
      if (bx == 10 && by == 10) continue;
      // Codes start at 8, so code minus 8 indexes the offset tables; the same target cell is
      // skipped just before, so CODE_NONE is never used as an index.
      int x = 10 + DirDX[code - 8], y = 10 + DirDY[code - 8];
      EXPECT_LT(ChebyshevDistance(x, y, bx, by) + (std::abs(x - bx) + std::abs(y - by)),
                ChebyshevDistance(10, 10, bx, by) + (std::abs(10 - bx) + std::abs(10 - by)));
    }
  }
}

// The interior runs from 2 to 118 in x and 2 to 98 in y; the cases below hold a step that would
// leave the interior where it was, leave the point alone for 0 and 7, and pull 0,0 into 2,2 when a
// real code is given.
TEST(FieldBounds, InteriorClampAndStep) {
  EXPECT_TRUE(InField(2, 2));
  EXPECT_TRUE(InField(118, 98));
  EXPECT_FALSE(InField(1, 50));
  EXPECT_FALSE(InField(119, 50));
  EXPECT_FALSE(InField(50, 1));
  EXPECT_FALSE(InField(50, 99));

  struct StepCase {
    int x, y, code, ex, ey;
  } steps[] = {
      {10, 10, CODE_NORTH, 10, 9},       {10, 10, CODE_SOUTH_WEST, 9, 11}, {2, 2, CODE_NORTH_WEST, 2, 2},
      {118, 98, CODE_SOUTH_EAST, 118, 98}, {118, 50, CODE_NORTH_EAST, 118, 49}, {10, 10, 0, 10, 10},
      {10, 10, 7, 10, 10},               {0, 0, 0, 0, 0},                  {0, 0, CODE_EAST, 2, 2},
  };
  for (const auto& s : steps) {
    int x = s.x, y = s.y;
    StepPoint(x, y, s.code);
    EXPECT_EQ(x, s.ex) << s.x << "," << s.y << " code " << s.code;
    EXPECT_EQ(y, s.ey) << s.x << "," << s.y << " code " << s.code;
  }
}

// Placing at 0,0 or 119,99 puts the unit on the nearest interior corner, and each placed unit is
// counted in its side's live total.
TEST(PlaceUnit, ClampsIntoTheInteriorAndCountsTheSide) {
  ClearField();
  int a = AddUnit(UT_KORVEL_SOLDIER, 0, 0, 3);
  int b = AddUnit(UT_ENEMD_SOLDIER, 119, 99, 4);
  EXPECT_EQ(UnitPosition(a).x, 2);
  EXPECT_EQ(UnitPosition(a).y, 2);
  EXPECT_EQ(UnitPosition(b).x, 118);
  EXPECT_EQ(UnitPosition(b).y, 98);
  EXPECT_EQ(CellAt(2, 2).unit, a);
  EXPECT_EQ(CellAt(118, 98).unit, b);
  EXPECT_EQ(Battle.liveKorvel, 1);
  EXPECT_EQ(Battle.liveEnemd, 1);
}

// The second unit is made but not placed: the cell keeps its first unit, the new one has position
// 0,0 and is not counted among live units.
TEST(PlaceUnit, ATakenCellLeavesTheNewUnitOffTheGrid) {
  ClearField();
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int b = AddUnit(UT_ENEMD_SOLDIER, 20, 20, 4);
  EXPECT_EQ(CellAt(20, 20).unit, a);
  EXPECT_EQ(Battle.liveEnemd, 0);
  EXPECT_EQ(UnitTable[b].x, 0);
  EXPECT_EQ(UnitTable[b].y, 0);
}

// Each unit type from the Korvel general to the Enemd archer is tested, with x spaced by two per
// type so no two share a cell; index 0 and the player are not generals.
TEST(IsGeneral, OnlyTheTwoGeneralTypes) {
  ClearField();
  EXPECT_FALSE(IsGeneral(0));
  for (int type = UT_KORVEL_GENERAL; type <= UT_ENEMD_ARCHER; ++type) {
    int index = AddUnit(type, 10 + 2 * type, 10, 3);
    EXPECT_EQ(IsGeneral(index), type == UT_KORVEL_GENERAL || type == UT_ENEMD_GENERAL) << "type " << type;
  }
  int player = AddUnit(UT_PLAYER, 40, 40, SQUAD_PLAYER);
  EXPECT_FALSE(IsGeneral(player));
}

TEST(UnlistUnit, ACaptainLeavesHisMembersListed) {
  ClearField();
  int captain = AddUnit(UT_ENEMD_CAPTAIN, 30, 30, 3);
  int soldier = AddUnit(UT_ENEMD_SOLDIER, 30, 29, 3);
  int archer = AddUnit(UT_ENEMD_ARCHER, 30, 31, 3);
  UnlistUnit(captain);
  EXPECT_EQ(SquadTable[3].leader, 0);
  EXPECT_EQ(SquadTable[3].rank1[0], soldier);
  EXPECT_EQ(SquadTable[3].rank2[0], archer);
}

// The archer belongs in rank2, so only rank2's first place naming it, place 0, is cleared; the
// later rank2 copy and the rank1 stray stay.
TEST(UnlistUnit, ClearsOnlyTheFirstPlaceHoldingTheIndexInItsOwnRank) {
  ClearField();
  int leader = AddUnit(UT_KORVEL_CAPTAIN, 30, 30, 3);
  int archer = AddUnit(UT_KORVEL_ARCHER, 31, 30, 3);
  Squad& squad = SquadTable[3];
  squad.rank1[4] = static_cast<uint16_t>(archer);  // a stray entry in the wrong rank is left alone
  squad.rank2[5] = static_cast<uint16_t>(archer);
  UnlistUnit(archer);
  EXPECT_EQ(squad.rank2[0], 0);
  EXPECT_EQ(squad.rank2[5], archer);
  EXPECT_EQ(squad.rank1[4], archer);
  EXPECT_EQ(squad.leader, leader);
}

// The player and two mercenaries make liveKorvel 3; each mercenary removed lowers the left count
// for its own type, whatever its hit points.
TEST(RemoveUnit, MercenariesCountDownByTypeAndSidesByFlag) {
  ClearField();
  Player.soldiersLeft = 5;
  Player.archersLeft = 5;
  AddUnit(UT_PLAYER, 50, 50, SQUAD_PLAYER);
  int soldier = AddMercenary(UT_KORVEL_SOLDIER, 50, 49);
  int archer = AddMercenary(UT_KORVEL_ARCHER, 50, 51);
  int enemy = AddUnit(UT_ENEMD_SOLDIER, 60, 60, 3);
  ASSERT_EQ(Battle.liveKorvel, 3);
  ASSERT_EQ(Battle.liveEnemd, 1);

  UnitTable[soldier].hp = 0;
  RemoveUnit(soldier);
  EXPECT_EQ(Player.soldiersLeft, 4);
  EXPECT_EQ(Player.archersLeft, 5);
  EXPECT_EQ(CellAt(50, 49).unit, 0);
  EXPECT_EQ(SquadTable[0].rank1[0], 0);
  EXPECT_EQ(Battle.liveKorvel, 2);

  RemoveUnit(archer);
  EXPECT_EQ(Player.archersLeft, 4);
  EXPECT_EQ(SquadTable[0].rank2[0], 0);

  // This Enemd soldier sits in squad 3, yet removing it lowers liveEnemd, not liveKorvel: the side
  // comes from the unit's flag, not its squad.
  RemoveUnit(enemy);
  EXPECT_EQ(Battle.liveEnemd, 0);
  EXPECT_EQ(Battle.liveKorvel, 1);
  // The entry stays: a dead unit keeps its place in the table.
  EXPECT_EQ(UnitTable[enemy].type, UT_ENEMD_SOLDIER);
  EXPECT_EQ(Battle.unitCount, 5);
}

// One pass moves each member up one place only if the place before it is empty: A and B go from
// 2,3 to 1,2 and C from 13 to 12 in both ranks; a second pass brings A and B to 0,1 and C to 11.
TEST(CompactSquad, EachPassMovesAMemberOnePlaceForward) {
  ClearField();
  Squad& squad = SquadTable[5];
  const uint16_t A = 40, B = 41, C = 42;
  uint16_t start1[SQUAD_RANK_PLACES] = {0, 0, A, B, 0, 0, 0, 0, 0, 0, 0, 0, 0, C};
  std::copy(std::begin(start1), std::end(start1), squad.rank1);
  squad.rank2[13] = C;

  CompactSquad(5);
  const uint16_t once[SQUAD_RANK_PLACES] = {0, A, B, 0, 0, 0, 0, 0, 0, 0, 0, 0, C, 0};
  for (int i = 0; i < SQUAD_RANK_PLACES; ++i) EXPECT_EQ(squad.rank1[i], once[i]) << "place " << i;
  EXPECT_EQ(squad.rank2[12], C);
  EXPECT_EQ(squad.rank2[13], 0);

  CompactSquad(5);
  const uint16_t twice[SQUAD_RANK_PLACES] = {A, B, 0, 0, 0, 0, 0, 0, 0, 0, 0, C, 0, 0};
  for (int i = 0; i < SQUAD_RANK_PLACES; ++i) EXPECT_EQ(squad.rank1[i], twice[i]) << "place " << i;
}

// Each total is the sum of three tallies: 1 + 300 + 2000 = 2301 and 0 + 7 + 11 = 18.
TEST(SumKills, AddsEachTallyOfThreeKinds) {
  ClearField();
  Battle.playerKilledGenerals = 1;
  Battle.playerKilledCaptains = 300;
  Battle.playerKilledSoldiers = 2000;
  Battle.mercKilledGenerals = 0;
  Battle.mercKilledCaptains = 7;
  Battle.mercKilledSoldiers = 11;
  SumKills();
  EXPECT_EQ(Battle.playerKills, 2301);
  EXPECT_EQ(Battle.mercenaryKills, 18);
}

// Codes 0 to 34 are counted; each of 0, 1 to 14 and 21 to 34 must appear exactly once, with the
// leader in the centre cell, while codes 15 to 20 are not checked.
TEST(FormationTables, FixedTablesNameEveryPlaceOnce) {
  for (int f = 0; f < 3; ++f) {
    int seen[35] = {};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c)
        if (FormationTable[f][r][c] != SLOT_NOBODY) ++seen[FormationTable[f][r][c]];
    EXPECT_EQ(seen[0], 1) << "formation " << f;
    EXPECT_EQ(FormationTable[f][3][3], SLOT_LEADER) << "formation " << f;
    for (int p = 1; p <= 14; ++p) EXPECT_EQ(seen[p], 1) << "formation " << f << " code " << p;
    for (int p = 21; p <= 34; ++p) EXPECT_EQ(seen[p], 1) << "formation " << f << " code " << p;
  }
}

}  // namespace
