// The computer's decisions on small hand-built fields: the boxes leaders and
// soldiers look round, which squad is nearest, the opening frames, the
// leaders' orders and every soldier's own step, blow or flight.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/behaviour.h"
#include "battle/combat.h"
#include "battle/unit_update.h"
#include "battle/war_setup.h"
#include "engine/random.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

class BehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearField(11); }
};

// A unit that stands still with its attack under way: a friend that neither
// leaves nor can be pushed.
int AddBusy(int type, int x, int y, int row) {
  int u = AddUnit(type, x, y, row);
  SetAction(u, ACTION_ATTACK, 1);
  return u;
}

// Forgets the moves begun by an earlier round of a test.
void ClearReservations() {
  for (GridCell& cell : BattleGrid) cell.cellFlags &= static_cast<uint8_t>(~CELL_RESERVED);
}

// ---------------------------------------------------------------------------
// ClampSpan and ScanBox

struct SpanCase {
  int start, length, end;
  int clippedStart, clippedLength;
};

class ClampSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ClampSpanTest, ASpanIsCutAtTheGridButNeverLeftEmpty) {
  const SpanCase& c = GetParam();
  int start = c.start, length = c.length;
  ClampSpan(&start, &length, 0, c.end);
  EXPECT_EQ(start, c.clippedStart);
  EXPECT_EQ(length, c.clippedLength);
}

INSTANTIATE_TEST_SUITE_P(Spans, ClampSpanTest,
                         ::testing::Values(SpanCase{10, 21, 120, 10, 21}, SpanCase{-8, 23, 120, 0, 15},
                                           SpanCase{-1, 21, 100, 0, 20}, SpanCase{0, 42, 120, 0, 42},
                                           SpanCase{99, 21, 120, 99, 21}, SpanCase{100, 21, 120, 100, 20},
                                           SpanCase{97, 42, 120, 97, 23}, SpanCase{79, 21, 100, 79, 21},
                                           SpanCase{80, 21, 100, 80, 20}, SpanCase{120, 5, 120, 119, 1},
                                           SpanCase{130, 5, 100, 99, 1}));

// A box that passes the grid's edge is cut there, but reaches the outer
// rings, where nobody stands in a war: a unit is stood there by hand.
struct Standing {
  int type, x, y, row;
};

struct EdgeBoxCase {
  const char* name;
  Standing scanner;
  std::vector<Standing> others;
  Standing onTheRing;  // stood on an outer-ring cell
  int box;
  int friends, enemies;
  int nearest;  // index into others, or -1 for the one on the ring
};

void PrintTo(const EdgeBoxCase& c, std::ostream* os) { *os << c.name; }

class EdgeBoxTest : public BehaviourTest, public ::testing::WithParamInterface<EdgeBoxCase> {};

TEST_P(EdgeBoxTest, AScanBoxAtTheGridsEdgeIsCutThere) {
  const EdgeBoxCase& c = GetParam();
  int u = AddUnit(c.scanner.type, c.scanner.x, c.scanner.y, c.scanner.row);
  std::vector<int> made;
  for (const Standing& o : c.others) made.push_back(AddUnit(o.type, o.x, o.y, o.row));
  int ring = AddUnit(c.onTheRing.type, 40, 40, c.onTheRing.row);
  CellAt(40, 40).unit = 0;
  CellAt(c.onTheRing.x, c.onTheRing.y).unit = static_cast<uint16_t>(ring);
  UnitTable[ring].x = static_cast<uint8_t>(c.onTheRing.x);
  UnitTable[ring].y = static_cast<uint8_t>(c.onTheRing.y);
  ScanResult seen = ScanBox(u, c.box, c.box);
  EXPECT_EQ(seen.friends, c.friends);
  EXPECT_EQ(seen.enemies, c.enemies);
  EXPECT_EQ(seen.nearest, c.nearest < 0 ? ring : made[c.nearest]);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeBoxTest,
    ::testing::Values(
        // At x = 3 a box of 23 covers columns 0..14: the one at 15 is beyond
        // it; the one on the ring at column 0 is as near as the one at 14,
        // which comes first row by row.
        EdgeBoxCase{"WestEdge",
                    {UT_KORVEL_SOLDIER, 3, 50, 2},
                    {{UT_ENEMD_SOLDIER, 14, 50, 1}, {UT_ENEMD_SOLDIER, 15, 50, 1}},
                    {UT_ENEMD_SOLDIER, 0, 61, 1},
                    23, 1, 2, 0},
        // At (118, 98) a box of 42 covers columns 97..119 and rows 77..99:
        // the enemy at column 96 is beyond it, the corner cell inside.
        EdgeBoxCase{"SouthEastCorner",
                    {UT_ENEMD_SOLDIER, 118, 98, 1},
                    {{UT_ENEMD_SOLDIER, 97, 77, 1}, {UT_KORVEL_SOLDIER, 96, 98, 2}},
                    {UT_KORVEL_SOLDIER, 119, 99, 2},
                    42, 2, 1, -1}),
    [](const ::testing::TestParamInfo<EdgeBoxCase>& info) { return std::string(info.param.name); });

TEST_F(BehaviourTest, AScanBoxOfEvenSizeReachesOneCellFurtherWestAndNorth) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  for (int d : {-21, 20}) {
    AddUnit(UT_ENEMD_SOLDIER, 50 + d, 50, 1);
    AddUnit(UT_ENEMD_SOLDIER, 50, 50 + d, 1);
  }
  AddUnit(UT_ENEMD_SOLDIER, 71, 50, 1);
  AddUnit(UT_ENEMD_SOLDIER, 50, 71, 1);
  AddUnit(UT_ENEMD_SOLDIER, 29, 29, 1);
  AddUnit(UT_ENEMD_SOLDIER, 71, 71, 1);
  EXPECT_EQ(ScanBox(u, 42, 42).enemies, 5);
  // An odd box is even on both sides.
  EXPECT_EQ(ScanBox(u, 21, 21).enemies, 0);
  AddUnit(UT_ENEMD_SOLDIER, 40, 60, 1);
  AddUnit(UT_ENEMD_SOLDIER, 61, 50, 1);
  EXPECT_EQ(ScanBox(u, 21, 21).enemies, 1);
}

struct NearestCase {
  const char* name;
  std::vector<std::pair<int, int>> enemies;  // offsets, in the order they are made
  int nearest;                               // index into enemies, -1 none
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class ScanNearestTest : public BehaviourTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(ScanNearestTest, TheNearestEnemyIsTheFirstFoundRowByRowAmongEquals) {
  const NearestCase& c = GetParam();
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  AddUnit(UT_KORVEL_SOLDIER, 50, 51, 2);  // friends are never the nearest enemy
  std::vector<int> made;
  for (auto [dx, dy] : c.enemies) made.push_back(AddUnit(UT_ENEMD_SOLDIER, 50 + dx, 50 + dy, 1));
  ScanResult seen = ScanBox(u, 21, 21);
  EXPECT_EQ(seen.nearest, c.nearest < 0 ? 0 : made[c.nearest]);
  EXPECT_EQ(seen.enemies, static_cast<int>(c.enemies.size()));
  EXPECT_EQ(seen.friends, 2);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ScanNearestTest,
                         ::testing::Values(NearestCase{"None", {}, -1},
                                           NearestCase{"SameRowLeftFirst", {{2, -2}, {-2, -2}}, 1},
                                           NearestCase{"UpperRowFirst", {{-2, 2}, {2, -2}}, 1},
                                           NearestCase{"NearerLater", {{0, -5}, {1, 1}}, 1},
                                           NearestCase{"ChebyshevNotEuclid", {{-3, -3}, {0, 4}}, 0}),
                         [](const ::testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// NearestSquad

TEST_F(BehaviourTest, NearestSquadIsNeverTheAskersOwn) {
  AddUnit(UT_KORVEL_CAPTAIN, 50, 50, 3);
  int member = AddUnit(UT_KORVEL_SOLDIER, 51, 50, 3);
  AddUnit(UT_KORVEL_CAPTAIN, 70, 50, 4);
  AddUnit(UT_KORVEL_CAPTAIN, 60, 60, 5);
  AddUnit(UT_ENEMD_CAPTAIN, 30, 50, 6);
  AddUnit(UT_ENEMD_CAPTAIN, 51, 30, 7);
  EXPECT_EQ(NearestSquad(member, false), 5);
  EXPECT_EQ(NearestSquad(member, true), 7);
  // Asked by the leader himself: still never his own row.
  EXPECT_EQ(NearestSquad(SquadTable[3].leader, false), 5);
  SquadTable[5].leader = 0;  // a fallen leader's row is passed over
  EXPECT_EQ(NearestSquad(member, false), 4);
  SquadTable[4].leader = 0;
  EXPECT_EQ(NearestSquad(member, false), -1);
}

TEST_F(BehaviourTest, NearestSquadTiesGoToTheLowerRow) {
  int u = AddUnit(UT_ENEMD_SOLDIER, 50, 50, 1);
  AddUnit(UT_KORVEL_CAPTAIN, 40, 45, 3);
  AddUnit(UT_KORVEL_CAPTAIN, 60, 55, 4);
  AddUnit(UT_KORVEL_CAPTAIN, 45, 40, 5);
  EXPECT_EQ(NearestSquad(u, true), 3);
  // Rows past squadCount are not looked at.
  Battle.squadCount = 3;
  EXPECT_EQ(NearestSquad(u, true), -1);
}

TEST_F(BehaviourTest, ThePlayersSquadIsNotNearestToThePlayer) {
  AddUnit(UT_PLAYER, 50, 50, SQUAD_PLAYER);
  AddUnit(UT_KORVEL_GENERAL, 80, 80, SQUAD_KORVEL_GENERAL);
  AddUnit(UT_ENEMD_GENERAL, 20, 20, SQUAD_ENEMD_GENERAL);
  EXPECT_EQ(NearestSquad(1, false), SQUAD_KORVEL_GENERAL);
  EXPECT_EQ(NearestSquad(1, true), SQUAD_ENEMD_GENERAL);
}

// ---------------------------------------------------------------------------
// The opening frames

class OpeningTest : public BehaviourTest {
 protected:
  // Six captains' squads far apart, each a leader and one soldier; all of
  // one side, so every leader regroups whenever his squad is given orders.
  void SetUp() override {
    BehaviourTest::SetUp();
    for (int row = 0; row < 6; ++row) {
      int x = 10 + 18 * row;
      AddUnit(UT_KORVEL_CAPTAIN, x, 50, row);
      AddUnit(UT_KORVEL_SOLDIER, x, 53, row);
    }
  }
  // A squad that was given orders has its places assigned.
  bool Ordered(int row) { return UnitTable[SquadTable[row].leader].slotX != 0; }
};

TEST_F(OpeningTest, DuringTheFirstNineteenFramesOnlyTheFirstOneToThreeSquadsAct) {
  for (int clock = 1; clock <= 19; ++clock) {
    for (int row = 0; row < 6; ++row) UnitTable[SquadTable[row].leader].slotX = 0;
    GameRandom.Script({clock});
    int n = 1 + clock % 3;
    Battle.warClock = clock;
    RunSquadAI();
    for (int row = 0; row < 6; ++row) EXPECT_EQ(Ordered(row), row < n) << "frame " << clock << " row " << row;
    // The members of squads from row 3 on make no decision of their own.
    for (int row = 3; row < 6; ++row) EXPECT_EQ(UnitTable[SquadTable[row].rank1[0]].action, ACTION_IDLE);
  }
}

TEST_F(OpeningTest, FromTheTwentiethFrameEverySquadActs) {
  Battle.warClock = 20;
  RunSquadAI();
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(Ordered(row)) << "row " << row;
  // No opening draw: the first draw is the first leader's.
  ClearField(11);
  SetUp();
  Battle.warClock = 20;
  uint32_t draws = GameRandom.Draws();
  SquadAI(0);
  uint32_t oneSquad = GameRandom.Draws() - draws;
  ClearField(11);
  SetUp();
  Battle.warClock = 20;
  draws = GameRandom.Draws();
  Battle.squadCount = 1;
  RunSquadAI();
  EXPECT_EQ(GameRandom.Draws() - draws, oneSquad);
}

// ---------------------------------------------------------------------------
// Leaders' orders

class SquadOrderTest : public BehaviourTest {
 protected:
  int Leader(int row) { return SquadTable[row].leader; }
  CellPoint Slot(int unit) { return CellPoint{UnitTable[unit].slotX, UnitTable[unit].slotY}; }
};

TEST_F(SquadOrderTest, ACaptainWithNoEnemyNearMarchesOnTheNearestEnemySquadOnOneFrameInThree) {
  AddUnit(UT_KORVEL_CAPTAIN, 30, 50, 3);
  AddUnit(UT_KORVEL_SOLDIER, 30, 51, 3);
  AddUnit(UT_ENEMD_CAPTAIN, 90, 50, 4);
  AddUnit(UT_ENEMD_SOLDIER, 90, 20, 4);
  AddUnit(UT_ENEMD_SOLDIER, 90, 80, 4);
  for (int r : {0, 31, 32, 99}) {
    UnitTable[Leader(3)].slotX = 0;
    GameRandom.Script({r});
    SquadAI(3);
    CellPoint slot = Slot(Leader(3));
    EXPECT_EQ(slot.x, r < 32 ? 90 : 30) << r;
    EXPECT_EQ(slot.y, 50);
  }
}

TEST_F(SquadOrderTest, AStrongerSideAlwaysMarches) {
  AddUnit(UT_KORVEL_CAPTAIN, 30, 50, 3);
  AddUnit(UT_KORVEL_SOLDIER, 30, 51, 3);
  AddUnit(UT_ENEMD_CAPTAIN, 90, 50, 4);
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    UnitTable[Leader(3)].slotX = 0;
    GameRandom.SeedWith(seed);
    SquadAI(3);
    EXPECT_EQ(Slot(Leader(3)).x, 90);
  }
  // With no enemy squad left to march on, the captain regroups.
  SquadTable[4].leader = 0;
  SquadAI(3);
  EXPECT_EQ(Slot(Leader(3)).x, 30);
}

TEST_F(SquadOrderTest, AGeneralEarlyInTheWarRegroupsOrWaits) {
  AddUnit(UT_ENEMD_GENERAL, 60, 30, SQUAD_ENEMD_GENERAL);
  AddUnit(UT_KORVEL_SOLDIER, 62, 32, 2);  // enemies near change nothing yet
  for (int clock : {2, 99}) {
    for (int r : {0, 39, 40, 99}) {
      int general = Leader(SQUAD_ENEMD_GENERAL);
      UnitTable[general].slotX = 0;
      Battle.warClock = clock;
      GameRandom.Script({r});
      bool regroup = r < 40;
      uint32_t draws = GameRandom.Draws();
      SquadAI(SQUAD_ENEMD_GENERAL);
      EXPECT_EQ(Slot(general).x, regroup ? 60 : 0) << clock << " " << r;
      if (!regroup) {
        EXPECT_EQ(GameRandom.Draws(), draws + 1);
      }
    }
  }
}

TEST_F(SquadOrderTest, AHeldSquadFightsFreelyWhileItsTimerRunsDown) {
  AddBusy(UT_KORVEL_CAPTAIN, 30, 50, 3);  // the leader takes no draws of his own
  int member = AddUnit(UT_KORVEL_SOLDIER, 38, 50, 3);
  AddUnit(UT_ENEMD_SOLDIER, 39, 50, 1);
  SquadTable[3].holdTimer = 5;
  uint32_t draws = GameRandom.Draws();
  SquadAI(3);
  EXPECT_EQ(SquadTable[3].holdTimer, 4);
  EXPECT_EQ(UnitTable[member].action, ACTION_ATTACK + 2);
  EXPECT_EQ(UnitFacing(UnitTable[member]), 2);
  EXPECT_EQ(GameRandom.Draws(), draws);
}

TEST_F(SquadOrderTest, ASquadWithoutALeaderFightsOnAsSingleSoldiers) {
  AddUnit(UT_KORVEL_CAPTAIN, 30, 50, 3);
  int member = AddUnit(UT_KORVEL_SOLDIER, 40, 50, 3);
  UnitTable[member].variant = 0;
  UnitTable[member].slotX = 70;
  UnitTable[member].slotY = 70;
  AddUnit(UT_ENEMD_SOLDIER, 41, 50, 1);
  SquadTable[3].leader = 0;
  // On its own: 80 % its habit (steady: 30 % nothing, else strike), else strike.
  const struct {
    std::vector<int> draws;
    bool strikes;
  } cases[] = {{{0, 29}, false}, {{79, 29}, false}, {{79, 30}, true}, {{0, 99}, true},
               {{80}, true},     {{89}, true},      {{90}, true},      {{99}, true}};
  for (const auto& c : cases) {
    SetAction(member, ACTION_IDLE, 0);
    if (c.draws.size() == 1) GameRandom.Script({c.draws[0]});
    else GameRandom.Script({c.draws[0], c.draws[1]});
    SquadAI(3);
    EXPECT_EQ(UnitTable[member].action, c.strikes ? ACTION_ATTACK + 2 : ACTION_IDLE) << "draw " << c.draws[0];
    EXPECT_EQ(GameRandom.ScriptLeft(), 0);
  }
}

// The alert decision: enemies at least as many as the threshold. The squad
// moves 6..8 columns beyond the nearest friendly squad's leader and 5..6 rows
// to one side of him, the side depending on the row.
struct AlertCase {
  int row;
  int friendX, friendY;
  int signX, signY;  // the point is (friendX + signX * random(6, 8), friendY + signY * random(5, 6))
};

class AlertTest : public SquadOrderTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertTest, AnOutnumberedCaptainFallsInBesideTheNearestFriendlySquad) {
  const AlertCase& c = GetParam();
  AddUnit(UT_KORVEL_CAPTAIN, c.friendX, c.friendY, c.row == 3 ? 2 : 3);
  AddUnit(UT_KORVEL_CAPTAIN, 60, 50, c.row);
  AddBusy(UT_ENEMD_SOLDIER, 63, 50, 1);
  AddBusy(UT_ENEMD_SOLDIER, 60, 45, 1);
  for (int i = 0; i < 6; ++i) AddUnit(UT_ENEMD_SOLDIER, 110, 10 + 10 * i, 1);  // no superiority
  // More enemies than friends: no draw for the 70 % chance. The draws: the
  // alert's (below 90), then the point's column and row.
  for (auto [column, row] : {std::pair{0, 0}, {2, 1}}) {
    UnitTable[Leader(c.row)].slotX = 0;
    GameRandom.Script({89, column, row});
    int tx = c.friendX + c.signX * (6 + column);
    int ty = c.friendY + c.signY * (5 + row);
    ClampToField(tx, ty);
    SquadAI(c.row);
    EXPECT_EQ(GameRandom.ScriptLeft(), 0);
    EXPECT_EQ(Slot(Leader(c.row)).x, tx);
    EXPECT_EQ(Slot(Leader(c.row)).y, ty);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AlertTest,
                         ::testing::Values(AlertCase{3, 40, 40, -1, +1}, AlertCase{4, 40, 40, -1, -1},
                                           AlertCase{4, 80, 70, +1, +1}, AlertCase{3, 80, 70, +1, -1},
                                           AlertCase{5, 60, 80, +1, -1}, AlertCase{7, 60, 80, +1, +1},
                                           AlertCase{5, 60, 20, +1, +1}, AlertCase{4, 3, 40, -1, -1}));

TEST_F(SquadOrderTest, AnAlertSquadNotOutnumberedGoesOnSevenFramesInTenOrWhenLedByAGeneral) {
  // Two of his own near and two enemies: no more enemies than friends.
  for (int row : {4, int{SQUAD_KORVEL_GENERAL}}) {
    ClearField(11);
    AddUnit(UT_KORVEL_CAPTAIN, 40, 80, row == 4 ? 3 : 4);
    AddUnit(row == 4 ? UT_KORVEL_CAPTAIN : UT_KORVEL_GENERAL, 60, 50, row);
    AddUnit(UT_KORVEL_SOLDIER, 58, 50, row);
    AddBusy(UT_ENEMD_SOLDIER, 63, 50, 1);
    AddBusy(UT_ENEMD_SOLDIER, 60, 45, 1);
    for (int i = 0; i < 6; ++i) AddUnit(UT_ENEMD_SOLDIER, 110, 10 + 10 * i, 1);
    Battle.warClock = 500;
    int leader = Leader(row);
    for (int chance : {69, 70}) {
      // The alert's draw, the chance, then two more: the point's column (8)
      // and row (6) when he goes; when he does not, the calm decision's (2:
      // fall in beside the friendly squad) and its distance (9).
      GameRandom.Script({89, chance, 2, 1});
      UnitTable[leader].slotY = 0;
      SquadAI(row);
      EXPECT_EQ(GameRandom.ScriptLeft(), 0);
      bool goes = chance < 70 || row == SQUAD_KORVEL_GENERAL;
      // Going: the chance is drawn even for a general, then the point.
      // Otherwise the calm decision, which never sends him 5..6 rows off
      // the friendly squad at row 80.
      int y = UnitTable[leader].slotY;
      if (goes) {
        EXPECT_EQ(UnitTable[leader].slotX, 40 - 8);
        EXPECT_EQ(y, row % 3 == 1 ? 80 + 6 : 80 - 6);
      } else {
        EXPECT_FALSE(y >= 74 && y <= 86 && y != 80) << "row " << row << " y " << y;
        EXPECT_EQ(UnitTable[leader].slotX, 40 + 9);
        EXPECT_EQ(y, 80);
      }
    }
  }
}

TEST_F(SquadOrderTest, ACalmGeneralEarlyInTheWarDrawsButRegroupsOrWaits) {
  // Clock 500: the threshold is 0, so the general is always alert first; on
  // a draw of 90 or more he turns calm, where his own draw is replaced by 50.
  AddUnit(UT_KORVEL_GENERAL, 60, 50, SQUAD_KORVEL_GENERAL);
  AddBusy(UT_ENEMD_SOLDIER, 61, 50, 1);
  for (int i = 0; i < 6; ++i) AddUnit(UT_ENEMD_SOLDIER, 110, 10 + 10 * i, 1);
  Battle.warClock = 500;
  int general = Leader(SQUAD_KORVEL_GENERAL);
  for (bool regroup : {true, false}) {
    for (int calmDraw : {5, 25, 95}) {
      GameRandom.Script({90, calmDraw, regroup ? 39 : 40});
      UnitTable[general].slotX = 0;
      SquadAI(SQUAD_KORVEL_GENERAL);
      EXPECT_EQ(GameRandom.ScriptLeft(), 0);
      EXPECT_EQ(Slot(general).x, regroup ? 60 : 0) << calmDraw;
    }
  }
}

TEST_F(SquadOrderTest, ACalmCaptainRegroupsFightsOrMovesNearAFriend) {
  // Four of his own near and one enemy: the enemies are under the threshold of 2.
  AddUnit(UT_ENEMD_CAPTAIN, 60, 50, 4);
  int member = AddUnit(UT_ENEMD_SOLDIER, 62, 50, 4);
  AddUnit(UT_ENEMD_SOLDIER, 58, 50, 4);
  AddUnit(UT_ENEMD_SOLDIER, 60, 53, 4);
  AddBusy(UT_KORVEL_SOLDIER, 63, 50, 2);
  AddUnit(UT_ENEMD_CAPTAIN, 30, 30, 5);  // the nearest friendly squad
  for (int i = 0; i < 6; ++i) AddUnit(UT_KORVEL_SOLDIER, 110, 10 + 10 * i, 2);
  int leader = Leader(4);
  for (int r = 0; r < 100; r += 5) {
    for (int after : {10, 70}) {
      // Draws: the hold chance (5: not let loose), the calm choice, then
      // what that choice draws.
      GameRandom.Script({5, r, after});
      UnitTable[leader].slotX = 0;
      for (int m : SquadTable[4].rank1) SetAction(m, ACTION_IDLE, 0);
      SetAction(leader, ACTION_IDLE, 0);
      ClearReservations();
      SquadAI(4);
      if (r >= 40) {
        EXPECT_EQ(Slot(leader).x, after < 40 ? 60 : 0) << r;
        EXPECT_NE(UnitTable[member].action, ACTION_ATTACK + 2) << r;
      } else if (r >= 20) {
        // Fight: the member strikes the enemy next to it.
        EXPECT_EQ(Slot(leader).x, 0) << r;
        EXPECT_EQ(UnitTable[member].action, ACTION_ATTACK + 2) << r;
      } else {
        // 8..12 columns from the friendly squad toward this one.
        EXPECT_EQ(Slot(leader).x, 30 + 8 + after % 5) << r;
        EXPECT_EQ(Slot(leader).y, 30) << r;
      }
      EXPECT_EQ(SquadTable[4].holdTimer, 0);
    }
  }
}

TEST_F(SquadOrderTest, ACalmSquadIsNowAndThenLetLoose) {
  AddUnit(UT_ENEMD_CAPTAIN, 60, 50, 4);
  AddUnit(UT_ENEMD_SOLDIER, 62, 50, 4);
  AddUnit(UT_ENEMD_SOLDIER, 58, 50, 4);
  AddUnit(UT_ENEMD_SOLDIER, 60, 53, 4);
  AddBusy(UT_KORVEL_SOLDIER, 63, 50, 2);
  for (int i = 0; i < 6; ++i) AddUnit(UT_KORVEL_SOLDIER, 110, 10 + 10 * i, 2);
  // The chance (below 5 in 1000), then the frames: 20..60.
  for (auto [chance, frames] : {std::pair{4, 0}, {0, 40}}) {
    SquadTable[4].holdTimer = 0;
    GameRandom.Script({chance, frames});
    SquadAI(4);
    EXPECT_EQ(SquadTable[4].holdTimer, 20 + frames);
  }
  // The player's own squad is never let loose by chance.
  ClearField(11);
  AddUnit(UT_PLAYER, 60, 50, SQUAD_PLAYER);
  AddMercenary(UT_KORVEL_SOLDIER, 62, 50);
  AddMercenary(UT_KORVEL_SOLDIER, 58, 50);
  AddMercenary(UT_KORVEL_SOLDIER, 60, 53);
  AddBusy(UT_ENEMD_SOLDIER, 63, 50, 1);
  for (int i = 0; i < 6; ++i) AddUnit(UT_ENEMD_SOLDIER, 110, 10 + 10 * i, 1);
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    GameRandom.SeedWith(seed);
    SquadAI(SQUAD_PLAYER);
    ASSERT_EQ(SquadTable[SQUAD_PLAYER].holdTimer, 0);
  }
}

// ---------------------------------------------------------------------------
// CommandSquad

TEST_F(BehaviourTest, FirstRanksThinkFirstThenTheLeaderThenSecondRanks) {
  // All three want the one free cell (50, 50): the first to think takes it.
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 51, 3);
  int leader = AddUnit(UT_KORVEL_CAPTAIN, 49, 50, 3);
  int soldier = AddUnit(UT_KORVEL_SOLDIER, 51, 50, 3);
  for (int u : {archer, leader, soldier}) {
    UnitTable[u].slotX = 50;
    UnitTable[u].slotY = 50;
  }
  CommandSquad(3, THINK_FORM_UP);
  EXPECT_EQ(UnitTable[soldier].action, ACTION_MOVE + 6);
  EXPECT_NE(UnitTable[leader].action, ACTION_MOVE + 2);
  EXPECT_NE(UnitTable[archer].action, ACTION_MOVE + 0);
  EXPECT_TRUE(CellAt(50, 50).cellFlags & CELL_RESERVED);

  ClearField(11);
  archer = AddUnit(UT_KORVEL_ARCHER, 50, 51, 3);
  leader = AddUnit(UT_KORVEL_CAPTAIN, 49, 50, 3);
  for (int u : {archer, leader}) {
    UnitTable[u].slotX = 50;
    UnitTable[u].slotY = 50;
  }
  CommandSquad(3, THINK_FORM_UP);
  EXPECT_EQ(UnitTable[leader].action, ACTION_MOVE + 2);
  EXPECT_NE(UnitTable[archer].action, ACTION_MOVE + 0);
}

TEST_F(BehaviourTest, ThePlayerIsNeverCommanded) {
  AddUnit(UT_PLAYER, 50, 50, SQUAD_PLAYER);
  int merc = AddMercenary(UT_KORVEL_SOLDIER, 52, 50);
  AddUnit(UT_ENEMD_SOLDIER, 51, 50, 1);
  uint32_t draws = GameRandom.Draws();
  CommandSquad(SQUAD_PLAYER, THINK_FIGHT);
  EXPECT_EQ(PlayerUnit.action, ACTION_IDLE);
  EXPECT_EQ(UnitTable[merc].action, ACTION_ATTACK + 6);
  EXPECT_EQ(GameRandom.Draws(), draws);
}

// ---------------------------------------------------------------------------
// UnitThink

// A unit busy with a step or a blow, or still reeling, decides nothing and
// draws nothing; but whatever it is doing, a unit in a step or a blow turns
// to face that way (one pushed aside or still walking looks where it goes).
TEST_F(BehaviourTest, OnlyAnIdleUnstartledUnitDecidesButEveryMovingUnitFacesItsWay) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  AddUnit(UT_ENEMD_SOLDIER, 50, 49, 1);
  struct {
    int action, pose;
    bool decides;
  } cases[] = {{ACTION_IDLE, POSE_NONE, true},      {ACTION_MOVE + 3, POSE_NONE, false}, {ACTION_ATTACK + 1, POSE_NONE, false},
               {ACTION_IDLE, POSE_HIT, false},      {ACTION_IDLE, POSE_RECOVER, false}};
  for (auto c : cases) {
    for (int mode : {THINK_ALONE, THINK_FIGHT, THINK_FORM_UP}) {
      SetAction(u, c.action, 0);
      SetPose(UnitTable[u], c.pose);
      SetFacing(UnitTable[u], 5);
      uint32_t draws = GameRandom.Draws();
      UnitThink(u, mode);
      if (!c.decides) {
        EXPECT_EQ(UnitTable[u].action, c.action);
        EXPECT_EQ(UnitFacing(UnitTable[u]), c.action >= ACTION_MOVE ? (c.action & 7) : 5) << c.action;
        EXPECT_EQ(GameRandom.Draws(), draws);
      }
    }
  }
  // An idle unit told to fight strikes the enemy in front of it and turns to it.
  SetAction(u, ACTION_IDLE, 0);
  SetPose(UnitTable[u], POSE_NONE);
  UnitThink(u, THINK_FIGHT);
  EXPECT_EQ(UnitTable[u].action, ACTION_ATTACK + 0);
  EXPECT_EQ(UnitFacing(UnitTable[u]), 0);
  UnitThink(0, THINK_FIGHT);  // no unit: nothing happens
}

TEST_F(BehaviourTest, OnItsOwnAUnitFollowsItsHabitFourTimesInFive) {
  // A wary soldier with an enemy north of it: its habit backs it away south,
  // a fight strikes north.
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  UnitTable[u].variant = 2;
  AddUnit(UT_ENEMD_SOLDIER, 50, 49, 1);
  // The first draw: below 80 the habit, which draws again (below 30 it does
  // nothing); else a fight.
  const struct {
    std::vector<int> draws;
    int action;
  } cases[] = {{{0, 29}, ACTION_IDLE},       {{79, 29}, ACTION_IDLE},      {{79, 30}, ACTION_MOVE + 4},
               {{0, 99}, ACTION_MOVE + 4},   {{80}, ACTION_ATTACK + 0},    {{99}, ACTION_ATTACK + 0}};
  for (const auto& c : cases) {
    SetAction(u, ACTION_IDLE, 0);
    ClearReservations();
    if (c.draws.size() == 1) GameRandom.Script({c.draws[0]});
    else GameRandom.Script({c.draws[0], c.draws[1]});
    UnitThink(u, THINK_ALONE);
    EXPECT_EQ(UnitTable[u].action, c.action) << "draw " << c.draws[0];
    if (c.action != ACTION_IDLE) {
      EXPECT_EQ(UnitFacing(UnitTable[u]), c.action & 7);
    }
  }
}

TEST_F(BehaviourTest, FormingUpWalksTowardTheSlot) {
  int u = AddUnit(UT_ENEMD_ARCHER, 50, 50, 1);
  UnitTable[u].slotX = 44;
  UnitTable[u].slotY = 56;
  SetFacing(UnitTable[u], 0);
  UnitThink(u, THINK_FORM_UP);
  EXPECT_EQ(UnitTable[u].action, ACTION_MOVE + 5);
  EXPECT_EQ(UnitFacing(UnitTable[u]), 5);
  EXPECT_TRUE(CellAt(49, 51).cellFlags & CELL_RESERVED);
}

// ---------------------------------------------------------------------------
// VariantBehaviour

TEST_F(BehaviourTest, EveryHabitDoesNothingOnThreeCallsInTen) {
  for (int variant = 0; variant < 3; ++variant) {
    ClearField(11);
    int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
    UnitTable[u].variant = static_cast<uint8_t>(variant);
    AddUnit(UT_ENEMD_SOLDIER, 50, 49, 1);
    AddUnit(UT_ENEMD_CAPTAIN, 50, 10, 4);
    GameRandom.Script({29});
    uint32_t draws = GameRandom.Draws();
    VariantBehaviour(u);
    EXPECT_EQ(UnitTable[u].action, ACTION_IDLE);
    EXPECT_EQ(GameRandom.Draws(), draws + 1);
    GameRandom.Script({30});
    VariantBehaviour(u);
    EXPECT_NE(UnitTable[u].action, ACTION_IDLE) << "variant " << variant;
  }
}

TEST_F(BehaviourTest, TheWaryBackAwayFromTheNearestEnemyElseWander) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  UnitTable[u].variant = 2;
  AddUnit(UT_ENEMD_SOLDIER, 53, 47, 1);  // north-east, three away
  AddUnit(UT_ENEMD_SOLDIER, 40, 60, 1);  // further
  GameRandom.Script({30});
  VariantBehaviour(u);
  EXPECT_EQ(UnitTable[u].action, ACTION_MOVE + 5);

  // The way back is blocked: a random step instead (one more draw).
  SetAction(u, ACTION_IDLE, 0);
  ClearReservations();
  AddBusy(UT_KORVEL_SOLDIER, 49, 51, 2);
  for (int d = 0; d < 8; ++d) {
    SetAction(u, ACTION_IDLE, 0);
    ClearReservations();
    GameRandom.Script({30, 8 + d});  // the way, drawn modulo 8
    VariantBehaviour(u);
    EXPECT_EQ(GameRandom.ScriptLeft(), 0);
    EXPECT_EQ(UnitTable[u].action, d == 5 ? ACTION_IDLE : ACTION_MOVE + d) << d;
  }
}

TEST_F(BehaviourTest, TheSteadyStrikeWhatIsNextToThemOrElseBehaveAsTheWary) {
  int u = AddUnit(UT_ENEMD_SOLDIER, 50, 50, 1);
  UnitTable[u].variant = 0;
  AddUnit(UT_KORVEL_SOLDIER, 51, 51, 2);
  GameRandom.Script({30});
  VariantBehaviour(u);
  EXPECT_EQ(UnitTable[u].action, ACTION_ATTACK + 3);

  ClearField(11);
  u = AddUnit(UT_ENEMD_SOLDIER, 50, 50, 1);
  UnitTable[u].variant = 0;
  AddUnit(UT_KORVEL_SOLDIER, 52, 52, 2);
  GameRandom.Script({30});
  VariantBehaviour(u);
  EXPECT_EQ(UnitTable[u].action, ACTION_MOVE + 7);
}

TEST_F(BehaviourTest, TheBoldHeadForTheNearestEnemySquad) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  UnitTable[u].variant = 1;
  AddUnit(UT_ENEMD_CAPTAIN, 100, 50, 4);  // far outside every box
  for (int r : {0, 29, 30, 99}) {
    SetAction(u, ACTION_IDLE, 0);
    ClearReservations();
    GameRandom.Script({r});
    bool acts = r >= 30;
    VariantBehaviour(u);
    if (acts) EXPECT_EQ(UnitTable[u].action & ~7, ACTION_MOVE) << r;
    else EXPECT_EQ(UnitTable[u].action, ACTION_IDLE);
  }
}

// ---------------------------------------------------------------------------
// Engage

TEST_F(BehaviourTest, EngageStrikesTheFirstNeighbourClockwiseFromNorth) {
  struct {
    std::vector<int> enemies;  // directions
    int struck;
  } cases[] = {{{2, 6}, 2}, {{7, 4}, 4}, {{7}, 7}, {{0, 1, 2, 3, 4, 5, 6, 7}, 0}, {{5, 3}, 3}};
  for (auto& c : cases) {
    for (bool seek : {false, true}) {
      ClearField(11);
      int u = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
      for (int d : c.enemies) AddUnit(UT_ENEMD_SOLDIER, 50 + DirDX[d], 50 + DirDY[d], 1);
      uint32_t draws = GameRandom.Draws();
      Engage(u, seek);
      EXPECT_EQ(UnitTable[u].action, ACTION_ATTACK + c.struck);
      EXPECT_EQ(GameRandom.Draws(), draws);
    }
  }
}

TEST_F(BehaviourTest, WithoutSeekingEngageOnlyStrikesOrShoots) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  AddUnit(UT_ENEMD_SOLDIER, 52, 52, 1);
  SetAction(u, ACTION_MOVE + 1, 0);  // whatever it held is dropped
  uint32_t draws = GameRandom.Draws();
  Engage(u, false);
  EXPECT_EQ(UnitTable[u].action, ACTION_IDLE);
  EXPECT_EQ(GameRandom.Draws(), draws);
  // An archer shoots when it can.
  int archer = AddUnit(UT_KORVEL_ARCHER, 52, 56, 2);
  GameRandom.Script({19});  // the chance of a shot
  Engage(archer, false);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0 + 1);
  EXPECT_EQ(UnitTable[archer].action, ACTION_IDLE);
}

struct SeekCase {
  const char* name;
  int type;
  int roll;      // the seek draw
  int dx, dy;    // the only enemy
  int action;    // what the unit does
};

void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

class SeekTest : public BehaviourTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, ASwordsmanSeeksAFightMoreOftenThanAnArcher) {
  const SeekCase& c = GetParam();
  int u = AddUnit(c.type, 50, 50, 2);
  SetFacing(UnitTable[u], DirectionTo(0, 0, c.dx, c.dy) - 8);  // no hesitation
  AddUnit(UT_ENEMD_SOLDIER, 50 + c.dx, 50 + c.dy, 1);
  bool archer = c.type == UT_KORVEL_ARCHER;
  // An archer first draws for a shot; no enemy is in line, so it never fires.
  if (archer) {
    GameRandom.Script({0, c.roll});
  } else {
    GameRandom.Script({c.roll});
  }
  Engage(u, true);
  EXPECT_EQ(UnitTable[u].action, c.action);
  EXPECT_EQ(UnitTable[u].arrowDir, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, SeekTest,
    ::testing::Values(SeekCase{"SwordsmanStays", UT_KORVEL_SOLDIER, 57, 6, 3, ACTION_IDLE},
                      SeekCase{"SwordsmanGoes", UT_KORVEL_SOLDIER, 58, 6, 3, ACTION_MOVE + 3},
                      SeekCase{"ArcherStays", UT_KORVEL_ARCHER, 82, 6, 3, ACTION_IDLE},
                      SeekCase{"ArcherGoes", UT_KORVEL_ARCHER, 83, 6, 3, ACTION_MOVE + 3},
                      SeekCase{"NearBoxEdge", UT_KORVEL_SOLDIER, 99, -11, 11, ACTION_MOVE + 5},
                      SeekCase{"FarBoxWest", UT_KORVEL_SOLDIER, 70, -21, 0, ACTION_MOVE + 6},
                      SeekCase{"FarBoxSouth", UT_KORVEL_SOLDIER, 70, 0, 20, ACTION_MOVE + 4},
                      SeekCase{"BeyondFarBoxEast", UT_KORVEL_SOLDIER, 70, 21, 0, ACTION_IDLE},
                      SeekCase{"BeyondFarBoxNorth", UT_KORVEL_SOLDIER, 70, 0, -22, ACTION_IDLE}),
    [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST_F(BehaviourTest, TheNearBoxIsSearchedBeforeTheFarOne) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  AddUnit(UT_ENEMD_SOLDIER, 50, 39, 1);  // in the near box, north
  AddUnit(UT_ENEMD_SOLDIER, 47, 53, 1);  // nearer, south-west... also in the near box
  AddUnit(UT_ENEMD_SOLDIER, 30, 50, 1);  // far box only
  GameRandom.Script({58, 20});  // seeks; no quarter-turns
  Engage(u, true);
  EXPECT_EQ(UnitTable[u].action, ACTION_MOVE + 5);
}

// ---------------------------------------------------------------------------
// Approach

enum : int { FREE = 0, FRIEND = 1, FOE = 2 };

struct ApproachCase {
  const char* name;
  int around[8];  // what stands in each direction from the unit
  int allFive;    // 1 when the detour draw is under 20
  int action;
};

void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.name; }

class ApproachTest : public BehaviourTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ApproachTest, BlockedStepsTakeTheNearestFreeTurnToEitherSide) {
  const ApproachCase& c = GetParam();
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  SetFacing(UnitTable[u], 0);
  for (int d = 0; d < 8; ++d) {
    if (c.around[d] == FRIEND) AddBusy(UT_KORVEL_SOLDIER, 50 + DirDX[d], 50 + DirDY[d], 2);
    if (c.around[d] == FOE) AddUnit(UT_ENEMD_SOLDIER, 50 + DirDX[d], 50 + DirDY[d], 1);
  }
  GameRandom.Script({c.allFive == 1 ? 19 : 20});
  Approach(u, 50, 40);
  EXPECT_EQ(UnitTable[u].action, c.action);
}

//                                      N       NE      E       SE    S     SW    W       NW
INSTANTIATE_TEST_SUITE_P(
    Detours, ApproachTest,
    ::testing::Values(ApproachCase{"Straight", {FREE, FREE, FREE, FREE, FREE, FREE, FREE, FREE}, 0, ACTION_MOVE + 0},
                      ApproachCase{"RightFirst", {FRIEND, FREE, FREE, FREE, FREE, FREE, FREE, FREE}, 0, ACTION_MOVE + 1},
                      ApproachCase{"ThenLeft", {FRIEND, FRIEND, FREE, FREE, FREE, FREE, FREE, FREE}, 0, ACTION_MOVE + 7},
                      ApproachCase{"EnemyAhead", {FOE, FREE, FREE, FREE, FREE, FREE, FREE, FREE}, 0, ACTION_ATTACK + 0},
                      ApproachCase{"EnemyBeforeFreeCell", {FRIEND, FOE, FREE, FREE, FREE, FREE, FREE, FREE}, 0, ACTION_ATTACK + 1},
                      ApproachCase{"QuarterTurnOnlyOnAFifth", {FRIEND, FRIEND, FREE, FREE, FREE, FREE, FREE, FRIEND}, 0, ACTION_IDLE},
                      ApproachCase{"QuarterTurnRight", {FRIEND, FRIEND, FREE, FREE, FREE, FREE, FREE, FRIEND}, 1, ACTION_MOVE + 2},
                      ApproachCase{"QuarterTurnLeft", {FRIEND, FRIEND, FRIEND, FREE, FREE, FREE, FREE, FRIEND}, 1, ACTION_MOVE + 6},
                      ApproachCase{"BlockedThenStrikes", {FRIEND, FRIEND, FRIEND, FREE, FOE, FREE, FRIEND, FRIEND}, 1, ACTION_ATTACK + 4}),
    [](const ::testing::TestParamInfo<ApproachCase>& info) { return std::string(info.param.name); });

TEST_F(BehaviourTest, ASoldierFacingAwayUsuallyStandsAFrameBeforeTurning) {
  // Facing south, going north. North and its half-turns are held by busy
  // friends, so without the quarter-turns the step stays north and fails;
  // an enemy stands to the east. Hesitating does nothing at all: not even
  // the blow that a failed step would lead to.
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  for (int d : {0, 1, 7}) AddBusy(UT_KORVEL_SOLDIER, 50 + DirDX[d], 50 + DirDY[d], 2);
  AddUnit(UT_ENEMD_SOLDIER, 51, 50, 1);
  const struct {
    int quarterTurns, hesitation;
    int action;
  } cases[] = {
      {19, 0, ACTION_ATTACK + 2},   // the quarter-turn east finds the enemy: no hesitation draw
      {20, 0, ACTION_IDLE},         // he stands
      {20, 89, ACTION_IDLE},
      {20, 90, ACTION_ATTACK + 2},  // the step north fails; then the blow
  };
  for (const auto& c : cases) {
    SetAction(u, ACTION_IDLE, 0);
    SetFacing(UnitTable[u], 4);
    if (c.quarterTurns < 20) GameRandom.Script({c.quarterTurns});
    else GameRandom.Script({c.quarterTurns, c.hesitation});
    Approach(u, 50, 30);
    EXPECT_EQ(GameRandom.ScriptLeft(), 0);
    EXPECT_EQ(UnitTable[u].action, c.action) << c.quarterTurns << " " << c.hesitation;
  }
  // Facing any other way there is no hesitation draw.
  SetAction(u, ACTION_IDLE, 0);
  SetFacing(UnitTable[u], 3);
  GameRandom.Script({20});
  uint32_t draws = GameRandom.Draws();
  Approach(u, 50, 30);
  EXPECT_EQ(GameRandom.Draws(), draws + 1);
  EXPECT_EQ(UnitTable[u].action, ACTION_ATTACK + 2);
}

TEST_F(BehaviourTest, AlreadyThereAUnitOnlyStrikesWhatIsNextToIt) {
  int u = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  SetAction(u, ACTION_MOVE + 2, 1);
  uint32_t draws = GameRandom.Draws();
  Approach(u, 50, 50);
  EXPECT_EQ(UnitTable[u].action, ACTION_IDLE);
  EXPECT_EQ(GameRandom.Draws(), draws);
  AddUnit(UT_ENEMD_SOLDIER, 49, 51, 1);
  Approach(u, 50, 50);
  EXPECT_EQ(UnitTable[u].action, ACTION_ATTACK + 5);
}


// ---------------------------------------------------------------------------
// The squads' index of who stands where answers as the grid does

// Every unit on the grid looks round boxes of every size the war uses and a
// few more, with and without the index, and the index counting both with the
// processor's bit count (where it has one) and with the portable one.
void ExpectIndexAgrees(const char* where) {
  const int sizes[] = {1, 2, 21, 23, 42, 121};
  for (bool processor : {true, false}) {
    bool used = UseProcessorBitCount(processor);
    ASSERT_TRUE(!used || processor);
    for (int i = 1; i < Battle.unitCount; ++i) {
      const Unit& u = UnitTable[i];
      if (CellAt(u.x, u.y).unit != i) continue;
      for (int w : sizes) {
        for (int h : {21, 42, w}) {
          UseScanIndex(false);
          ScanResult plain = ScanBox(i, w, h);
          UseScanIndex(true);
          ScanResult indexed = ScanBox(i, w, h);
          UseScanIndex(false);
          ASSERT_EQ(indexed.friends, plain.friends)
              << where << " unit " << i << " box " << w << "x" << h << " processor count " << used;
          ASSERT_EQ(indexed.enemies, plain.enemies)
              << where << " unit " << i << " box " << w << "x" << h << " processor count " << used;
          ASSERT_EQ(indexed.nearest, plain.nearest) << where << " unit " << i << " box " << w << "x" << h;
        }
      }
    }
  }
  UseProcessorBitCount(true);
}

TEST_F(BehaviourTest, TheIndexAnswersAsTheGridOnCrowdedFieldsAndAtTheEdges) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    ClearField(seed);
    GameRandomSource place;
    place.SeedWith(seed * 977);
    for (int k = 0; k < 400; ++k) {
      int x = place.Between(2, 118), y = place.Between(2, 98);
      // Crowd one corner and the two column words' seam.
      if (k % 4 == 1) x = place.Between(2, 6), y = place.Between(2, 6);
      if (k % 4 == 2) x = place.Between(60, 68);
      bool korvel = place.Next() % 2;
      if (CellAt(x, y).unit) continue;
      AddUnit(korvel ? UT_KORVEL_SOLDIER : UT_ENEMD_SOLDIER, x, y, korvel ? 2 : 1);
    }
    // The outer rings and far corners, where no one stands in a war.
    for (auto [x, y] : {std::pair{0, 0}, {119, 99}, {119, 0}, {0, 99}, {63, 1}, {64, 98}}) {
      int u = AddUnit((x + y) % 2 ? UT_KORVEL_ARCHER : UT_ENEMD_ARCHER, 50, 50, 3);
      if (UnitTable[u].x != 50) continue;  // the middle was taken
      CellAt(50, 50).unit = 0;
      CellAt(x, y).unit = static_cast<uint16_t>(u);
      UnitTable[u].x = static_cast<uint8_t>(x);
      UnitTable[u].y = static_cast<uint8_t>(y);
    }
    // A dead man who has been taken off the field is no longer seen.
    int gone = AddUnit(UT_ENEMD_SOLDIER, 3, 3, 1);
    if (UnitTable[gone].x == 3 && UnitTable[gone].y == 3) {
      UnitTable[gone].hp = 0;
      RemoveUnit(gone);
    }
    ExpectIndexAgrees("hand-built field");
  }
}

TEST_F(BehaviourTest, TheIndexAnswersAsTheGridThroughoutWholeWars) {
  for (uint32_t seed : {3u, 41u}) {
    NewGame();
    PlayerRecord record = Player;
    record.territory = static_cast<int16_t>(seed == 3 ? 96 : 20);
    record.level = 20;
    record.warCount = 9;
    ASSERT_EQ(MakeWar(record, seed), 0);
    WarCues cues;
    for (int frame = 1; frame <= 900; ++frame) {
      Battle.warClock = frame;
      if (frame % 150 == 1) ExpectIndexAgrees("war");
      if (HasFailure()) return;
      RunSquadAI();
      cues.count = 0;
      if (UpdateUnits(cues) != WAR_GOES_ON) break;
    }
  }
}

}  // namespace
