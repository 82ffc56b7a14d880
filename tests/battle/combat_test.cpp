// Blows and arrows on small hand-built fields: who is hit, how hard, who is
// thrown back, the player's last stand, whose kill it was, what is heard,
// and where arrows go and stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/combat.h"
#include "battle/movement.h"
#include "battle/unit_update.h"
#include "engine/random.h"
#include "player/record.h"
#include "sound/sound.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

// What the blows of a test asked to be heard and felt.
WarCues cues;

// Makes the unit strike the cell in direction d on its attack's first frame.
void AimAt(int unit, int d) { SetAction(unit, ACTION_ATTACK + d, 1); }

// Stats that make a blow's outcome certain: always hits, and attack a
// against defence 0 always does exactly a.
void Sure(int unit, int attack) {
  // Callers here pass attacks of at most 250, which fit the uint8_t field. Defence is left alone,
  // so damage still depends on the target's own defence unless the test sets it.
  UnitTable[unit].hitRate = 100;
  UnitTable[unit].attack = static_cast<uint8_t>(attack);
}

// The archer's arrow standing on (x, y), as if it had just flown there.
void ArrowAt(int archer, int x, int y, int d) {
  // arrowDir holds the direction plus one, so 0 means no arrow in flight; direction 2 (east) is
  // stored as 3, as the flight tests expect. Directions run clockwise from 0 north: 2 east, 4
  // south, 6 west. arrowSteps is not touched.
  Unit& a = UnitTable[archer];
  a.arrowDir = static_cast<uint8_t>(d + 1);
  a.arrowX = static_cast<uint8_t>(x);
  a.arrowY = static_cast<uint8_t>(y);
}

// Shared base fixture for every suite below. SetUp runs ClearField(7) and empties the
// namespace-wide cue list before each test, so each test sees only the cues from its own blows.
class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearField(7);
    // cues is one global object shared by all tests. Without this reset, CombatSoundTest would
    // compare cues left over from earlier tests.
    cues.count = 0;
  }
};

// ---------------------------------------------------------------------------
// The last stand

struct LastStandCase {
  // Starting hit points of the player, whether the blow comes by arrow, the hit points expected
  // after it, and the expected WAR_ result of Strike.
  int hp;
  bool byArrow;
  int hpAfter;
  int outcome;
};

// Runs the same one-blow setup once for each LastStandCase listed in the Blows instantiation.
class LastStandTest : public CombatTest, public ::testing::WithParamInterface<LastStandCase> {};

// A sure blow of 10 against defence 0 is expected to floor a player who had 3 or more hit points
// at 1. From 2 or 1 he dies and Strike reports WAR_PLAYER_DIED. Either way he is left recoiling in
// POSE_HIT with poseTimer 4.
TEST_P(LastStandTest, OneBlowNeverFellsThePlayerFromThreeHitPoints) {
  const LastStandCase& c = GetParam();
  AddUnit(UT_PLAYER, 50, 50, SQUAD_PLAYER);
  // The soldier stands one cell north of the player and strikes south (direction 4). The archer
  // stands three cells north, but its arrow is placed straight onto the player's cell.
  int enemy = AddUnit(c.byArrow ? UT_ENEMD_ARCHER : UT_ENEMD_SOLDIER, 50, c.byArrow ? 47 : 49, 1);
  PlayerUnit.defence = 0;
  PlayerUnit.hp = static_cast<uint8_t>(c.hp);
  Sure(enemy, 10);  // 10 by hand, 5..7 by arrow
  int outcome;
  if (c.byArrow) {
    // With the arrow already on the player's cell, Strike(…, true, …) resolves the hit there
    // without any flight.
    ArrowAt(enemy, 50, 50, 4);
    outcome = Strike(enemy, true, cues);
  } else {
    AimAt(enemy, 4);
    outcome = Strike(enemy, false, cues);
  }
  EXPECT_EQ(PlayerUnit.hp, c.hpAfter);
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(UnitPose(PlayerUnit), POSE_HIT);
  EXPECT_EQ(PlayerUnit.poseTimer, 4);
}

// Worked cases by hand: 3 minus 10 is held at 1; 10 minus 10 is held at 1; 11 minus 10 is 1
// anyway; 12 minus 10 is 2; 40 minus 10 is 30; 2 and 1 fall to 0 and end the war. By arrow, 3 is
// held at 1 and 2 falls to 0.
INSTANTIATE_TEST_SUITE_P(Blows, LastStandTest,
                         ::testing::Values(LastStandCase{3, false, 1, WAR_GOES_ON}, LastStandCase{2, false, 0, WAR_PLAYER_DIED},
                                           LastStandCase{1, false, 0, WAR_PLAYER_DIED}, LastStandCase{10, false, 1, WAR_GOES_ON},
                                           LastStandCase{11, false, 1, WAR_GOES_ON}, LastStandCase{12, false, 2, WAR_GOES_ON},
                                           LastStandCase{40, false, 30, WAR_GOES_ON}, LastStandCase{3, true, 1, WAR_GOES_ON},
                                           LastStandCase{2, true, 0, WAR_PLAYER_DIED}));

// The same blow that would leave the player at 1 takes a Korvel soldier from 3 to 0. Strike still
// reports WAR_GOES_ON, and the soldier gets the same POSE_HIT and poseTimer 4.
TEST_F(CombatTest, OnlyThePlayerHasALastStand) {
  int soldier = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  int enemy = AddUnit(UT_ENEMD_SOLDIER, 50, 49, 1);
  UnitTable[soldier].hp = 3;
  UnitTable[soldier].defence = 0;
  Sure(enemy, 10);
  AimAt(enemy, 4);
  EXPECT_EQ(Strike(enemy, false, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[soldier].hp, 0);
  EXPECT_EQ(UnitPose(UnitTable[soldier]), POSE_HIT);
  EXPECT_EQ(UnitTable[soldier].poseTimer, 4);
}

// ---------------------------------------------------------------------------
// Hits on a recoiling target

enum Attacker { PLAYER, MERCENARY, ENEMD_SOLDIER };

// Who strikes, the pose the target is put in beforehand, and whether its hit points are expected
// to drop.
struct RecoilCase {
  Attacker attacker;
  int targetPose;
  bool hits;
};

class RecoilTest : public CombatTest, public ::testing::WithParamInterface<RecoilCase> {};

// A target already in POSE_HIT is expected to be hit only by the player. Any other attacker misses
// without consuming a random draw and leaves the pose as it was. POSE_RECOVER gives no such
// protection.
TEST_P(RecoilTest, ARecoilingTargetIsMissedByAllButThePlayer) {
  const RecoilCase& c = GetParam();
  int attacker;
  int target;
  if (c.attacker == ENEMD_SOLDIER) {
    attacker = AddUnit(UT_ENEMD_SOLDIER, 60, 60, 1);
    target = AddUnit(UT_KORVEL_SOLDIER, 61, 60, 2);
  } else {
    // Mercenaries come from AddMercenary rather than AddUnit with a squad.
    attacker = c.attacker == PLAYER ? AddUnit(UT_PLAYER, 60, 60, SQUAD_PLAYER) : AddMercenary(UT_KORVEL_SOLDIER, 60, 60);
    target = AddUnit(UT_ENEMD_SOLDIER, 61, 60, 1);
  }
  Sure(attacker, 3);
  UnitTable[target].hp = 50;
  SetPose(UnitTable[target], c.targetPose);
  AimAt(attacker, 2);
  // The draw count is taken just before the blow, so a miss can be shown to have cost no draw.
  uint32_t draws = GameRandom.Draws();
  EXPECT_EQ(Strike(attacker, false, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[target].hp < 50, c.hits);
  if (!c.hits) {
    // The blow is decided without a draw.
    EXPECT_EQ(GameRandom.Draws(), draws);
    EXPECT_EQ(UnitPose(UnitTable[target]), c.targetPose);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, RecoilTest,
                         ::testing::Values(RecoilCase{PLAYER, POSE_HIT, true}, RecoilCase{MERCENARY, POSE_HIT, false},
                                           RecoilCase{ENEMD_SOLDIER, POSE_HIT, false}, RecoilCase{MERCENARY, POSE_NONE, true},
                                           RecoilCase{MERCENARY, POSE_RECOVER, true},
                                           RecoilCase{ENEMD_SOLDIER, POSE_RECOVER, true}));

// The recoil rule also holds for arrows. The arrow sits on the target three cells north of the
// archer, yet a target in POSE_HIT keeps its hit points.
TEST_F(CombatTest, AnArrowMissesARecoilingTargetToo) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 60, 60, 2);
  int target = AddUnit(UT_ENEMD_SOLDIER, 60, 57, 1);
  Sure(archer, 9);
  SetPose(UnitTable[target], POSE_HIT);
  int hp = UnitTable[target].hp;
  ArrowAt(archer, 60, 57, 0);
  EXPECT_EQ(Strike(archer, true, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[target].hp, hp);
}

// Only one scripted draw is given per blow, and the expectation is hit exactly when the draw is
// below hitRate: 36 against 37 hits, 37 misses.
TEST_F(CombatTest, TheHitRollIsOneDrawAgainstTheHitRate) {
  int attacker = AddUnit(UT_KORVEL_SOLDIER, 60, 60, 2);
  int target = AddUnit(UT_ENEMD_SOLDIER, 61, 60, 1);
  UnitTable[attacker].hitRate = 37;
  for (int roll : {36, 37}) {
    UnitTable[target].hp = 200;
    // The first blow's hit leaves the target in POSE_HIT, which would make the second blow miss
    // regardless of its roll, so the pose is cleared.
    SetPose(UnitTable[target], POSE_NONE);
    // The first hit may throw the idle target back east onto (62, 60). These three lines put it
    // back on (61, 60) in both the unit table and the grid.
    UnitTable[target].x = 61;
    CellAt(62, 60).unit = 0;
    CellAt(61, 60).unit = static_cast<uint16_t>(target);
    AimAt(attacker, 2);
    GameRandom.Script({roll});
    Strike(attacker, false, cues);
    EXPECT_EQ(UnitTable[target].hp < 200, roll < 37) << "roll " << roll;
  }
}

// ---------------------------------------------------------------------------
// Knock-back

enum Behind { BEHIND_FREE, BEHIND_RESERVED, BEHIND_TAKEN, BEHIND_EDGE };

// A printable case name, the target's action before the blow, what lies on the cell east of the
// target, whether the blow is an arrow, and whether the target is expected to end up one cell
// east.
struct KnockCase {
  const char* name;
  int targetAction;
  Behind behind;
  bool byArrow;
  bool pushed;
};

// gtest uses this overload to print the case name instead of raw bytes when a case fails.
void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }

class KnockBackTest : public CombatTest, public ::testing::WithParamInterface<KnockCase> {};

// The cases expect that a hand blow pushes the target one cell along the blow only if the target
// is idle and the cell behind is free, unreserved and inside the ring units may stand on. Arrows
// never push.
TEST_P(KnockBackTest, OnlyAnIdleUnitWithRoomBehindItIsThrownBack) {
  const KnockCase& c = GetParam();
  // The blow goes east; the target stands east of the attacker.
  int ty = 40;
  // For BEHIND_EDGE the target stands on x 118, so the cell behind it is x 119, which lies on the
  // outer rings where units never stand.
  int tx = c.behind == BEHIND_EDGE ? 118 : 60;
  int attacker = AddUnit(UT_KORVEL_SOLDIER, tx - 1, ty, 2);
  int target = AddUnit(UT_ENEMD_SOLDIER, tx, ty, 1);
  Sure(attacker, 1);
  UnitTable[target].hp = 50;
  // Only the reservation flag is set; no unit stands there.
  if (c.behind == BEHIND_RESERVED) CellAt(tx + 1, ty).cellFlags |= CELL_RESERVED;
  if (c.behind == BEHIND_TAKEN) AddUnit(UT_ENEMD_SOLDIER, tx + 1, ty, 1);
  SetAction(target, c.targetAction, 0);
  int outcome;
  if (c.byArrow) {
    // The attacker is turned into an archer in place, so the arrow case keeps the same field
    // layout as the hand cases.
    UnitTable[attacker].type = UT_KORVEL_ARCHER;
    ArrowAt(attacker, tx, ty, 2);
    outcome = Strike(attacker, true, cues);
  } else {
    AimAt(attacker, 2);
    outcome = Strike(attacker, false, cues);
  }
  EXPECT_EQ(outcome, WAR_GOES_ON);
  // If the blow missed, the knock-back checks below would mean nothing, so the test stops here.
  ASSERT_LT(UnitTable[target].hp, 50) << "the blow should have hit";
  int nowX = c.pushed ? tx + 1 : tx;
  EXPECT_EQ(UnitTable[target].x, nowX);
  EXPECT_EQ(UnitTable[target].y, ty);
  // The grid must agree with the unit's coordinates whether or not it moved.
  EXPECT_EQ(CellAt(nowX, ty).unit, target);
  if (c.pushed) {
    EXPECT_EQ(CellAt(tx, ty).unit, 0);
    // A pushed target is expected to lose its own action and go back to ACTION_IDLE; a target that
    // stays keeps its action unchanged.
    EXPECT_EQ(UnitTable[target].action, ACTION_IDLE);
  } else {
    EXPECT_EQ(UnitTable[target].action, c.targetAction);
  }
}

// The name generator turns each case name into the test's suffix, so each case name must be unique
// and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Targets, KnockBackTest,
    ::testing::Values(KnockCase{"Idle", ACTION_IDLE, BEHIND_FREE, false, true},
                      KnockCase{"Moving", ACTION_MOVE + 4, BEHIND_FREE, false, false},
                      KnockCase{"Attacking", ACTION_ATTACK + 6, BEHIND_FREE, false, false},
                      KnockCase{"Reserved", ACTION_IDLE, BEHIND_RESERVED, false, false},
                      KnockCase{"Taken", ACTION_IDLE, BEHIND_TAKEN, false, false},
                      KnockCase{"FieldEdge", ACTION_IDLE, BEHIND_EDGE, false, false},
                      KnockCase{"Arrow", ACTION_IDLE, BEHIND_FREE, true, false}),
    [](const ::testing::TestParamInfo<KnockCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Damage

struct DamageCase {
  // Attack and defence given to the blow. damages is compared as a whole set, so a value that
  // never comes up fails the case just as an unexpected value does.
  int attack;
  int defence;
  bool byArrow;
  std::set<int> damages;  // every value that occurs, and nothing else
};

// Inclusive at both ends: Range(1, 3) is {1, 2, 3}. It is empty when from is greater than to.
std::set<int> Range(int from, int to) {
  std::set<int> values;
  for (int v = from; v <= to; ++v) values.insert(v);
  return values;
}

class DamageTest : public CombatTest, public ::testing::WithParamInterface<DamageCase> {};

// Over 3000 seeds, the damages seen must be exactly the listed set. By hand, defence 20 against
// attack 20 costs 0 to 4 points. Defence 2 against attack 5 costs nothing. Damage is never below
// 1.
TEST_P(DamageTest, DefenceTakesADrawnPercentageOffTheAttack) {
  const DamageCase& c = GetParam();
  int attacker = AddUnit(c.byArrow ? UT_KORVEL_ARCHER : UT_KORVEL_SOLDIER, 30, 30, 2);
  int target = AddUnit(UT_ENEMD_SOLDIER, 31, 30, 1);
  Sure(attacker, c.attack);
  Unit& t = UnitTable[target];
  t.defence = static_cast<uint8_t>(c.defence);
  // A knocked-back target would leave (31, 30), and every later blow aimed east would find an
  // empty cell.
  SetAction(target, ACTION_MOVE + 2, 0);  // not thrown back
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    // Each seed gives one deterministic blow; together the seeds are expected to reach every value
    // in the set.
    GameRandom.SeedWith(seed);
    t.hp = 250;
    // Without this reset, the previous iteration's hit would leave POSE_HIT and every later blow
    // from this non-player attacker would miss.
    SetPose(t, POSE_NONE);
    if (c.byArrow) {
      ArrowAt(attacker, 31, 30, 2);
      Strike(attacker, true, cues);
    } else {
      AimAt(attacker, 2);
      Strike(attacker, false, cues);
    }
    // Damage is read as the drop from 250, so it must stay below 250 for the reading to be exact.
    seen.insert(250 - t.hp);
  }
  EXPECT_EQ(seen, c.damages);
}

// Arrow cases can do more than the attack: attack 1 with defence 0 gives 1 or 2. Attack 5 with
// defence 2 gives 2 to 4. Attack 100 with defence 100 gives 1 to 51 by arrow and 1 to 99 by hand.
INSTANTIATE_TEST_SUITE_P(Blows, DamageTest,
                         ::testing::Values(DamageCase{5, 2, false, {5}}, DamageCase{5, 2, true, {2, 3, 4}},
                                           DamageCase{10, 5, false, {10}}, DamageCase{20, 20, false, {16, 17, 18, 19, 20}},
                                           DamageCase{20, 20, true, {8, 9, 10, 11, 12}}, DamageCase{0, 0, false, {1}},
                                           DamageCase{1, 250, false, {1}}, DamageCase{1, 0, true, {1, 2}},
                                           DamageCase{100, 100, false, Range(1, 99)}, DamageCase{100, 100, true, Range(1, 51)}));

// ---------------------------------------------------------------------------
// Blows that do nothing

TEST_F(CombatTest, ADyingUnitCannotBeHarmedAgain) {
  // A unit at 0 hit points in POSE_HIT is expected to be left alone entirely: no draw, poseTimer
  // still 2, not pushed from x 31, and no kill counted.
  int attacker = AddUnit(UT_KORVEL_SOLDIER, 30, 30, 2);
  int target = AddUnit(UT_ENEMD_SOLDIER, 31, 30, 1);
  Sure(attacker, 50);
  UnitTable[target].hp = 0;
  SetPose(UnitTable[target], POSE_HIT);
  UnitTable[target].poseTimer = 2;
  AimAt(attacker, 2);
  uint32_t draws = GameRandom.Draws();
  EXPECT_EQ(Strike(attacker, false, cues), WAR_GOES_ON);
  EXPECT_EQ(GameRandom.Draws(), draws);
  EXPECT_EQ(UnitTable[target].poseTimer, 2);
  EXPECT_EQ(UnitTable[target].x, 31);
  EXPECT_EQ(Battle.playerKills + Battle.mercKilledSoldiers + Battle.playerKilledSoldiers, 0);
}

// For every phase from PH_RESULTS to PH_LEFT, neither a hand blow nor an arrow may draw or hurt
// the player. The loop relies on those phases being consecutive enum values.
TEST_F(CombatTest, NoBlowHarmsAnyoneOnceTheWarIsOver) {
  int attacker = AddUnit(UT_ENEMD_SOLDIER, 30, 30, 1);
  AddUnit(UT_PLAYER, 31, 30, SQUAD_PLAYER);
  Sure(attacker, 250);
  // Battle.phase is left at each value in turn; the fixture's next ClearField starts the following
  // test afresh.
  for (int phase = PH_RESULTS; phase <= PH_LEFT; ++phase) {
    Battle.phase = static_cast<uint8_t>(phase);
    AimAt(attacker, 2);
    uint32_t draws = GameRandom.Draws();
    EXPECT_EQ(Strike(attacker, false, cues), WAR_GOES_ON);
    ArrowAt(attacker, 31, 30, 2);
    EXPECT_EQ(Strike(attacker, true, cues), WAR_GOES_ON);
    EXPECT_EQ(GameRandom.Draws(), draws);
    EXPECT_EQ(PlayerUnit.hp, PlayerUnit.maxHp);
  }
}

// The attacker stands at x 2. East is (3, 30), which is empty, and west is (1, 30), on an outer
// ring. Both blows must miss without a draw.
TEST_F(CombatTest, ABlowIntoAnEmptyCellOrOffTheFieldMisses) {
  int attacker = AddUnit(UT_KORVEL_SOLDIER, 2, 30, 2);
  Sure(attacker, 50);
  for (int d : {2, 6}) {
    AimAt(attacker, d);
    uint32_t draws = GameRandom.Draws();
    EXPECT_EQ(Strike(attacker, false, cues), WAR_GOES_ON);
    EXPECT_EQ(GameRandom.Draws(), draws);
  }
  // An arrow on an outer ring strikes nothing, even were a unit there.
  int enemy = AddUnit(UT_ENEMD_SOLDIER, 40, 40, 1);
  // Only the grid is changed: the enemy's own x and y still read (40, 40), but cell (1, 40) now
  // names it, so the arrow has a unit to find there.
  CellAt(40, 40).unit = 0;
  CellAt(1, 40).unit = static_cast<uint16_t>(enemy);
  int hp = UnitTable[enemy].hp;
  ArrowAt(attacker, 1, 40, 6);
  EXPECT_EQ(Strike(attacker, true, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[enemy].hp, hp);
}

// ---------------------------------------------------------------------------
// Bars

struct BarCase {
  // Attacker and target unit types, the attacker's hit rate (100 for a sure hit, 0 for a sure
  // miss), and the barTimer expected on the target afterwards.
  const char* name;
  int attackerType;  // UT_PLAYER for the player
  int targetType;
  int hitRate;
  int bar;
};

// Prints only the case name in gtest failure messages.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarTest : public CombatTest, public ::testing::WithParamInterface<BarCase> {};

// The expected barTimer is 26 after the player hits or is hit, and 13 after the player misses.
// When a captain of either side is hit it is 26. It stays 0 when a plain soldier or general is
// hit, or when the player is missed.
TEST_P(BarTest, TheHitPointBarShowsWhoWasStruck) {
  const BarCase& c = GetParam();
  // This relies on the Korvel unit types, the player among them, being numbered at or below
  // UT_KORVEL_ARCHER. Rows are 0 for the player, 2 for other Korvel units and 1 for Enemd units.
  bool korvelAttacks = c.attackerType <= UT_KORVEL_ARCHER;
  int attacker = AddUnit(c.attackerType, 30, 30, korvelAttacks ? (c.attackerType == UT_PLAYER ? 0 : 2) : 1);
  int target = AddUnit(c.targetType, 30, 31, korvelAttacks ? 1 : (c.targetType == UT_PLAYER ? 0 : 2));
  UnitTable[attacker].hitRate = static_cast<uint8_t>(c.hitRate);
  UnitTable[attacker].attack = 1;
  // Cleared first, so the expectation reflects only this one blow.
  UnitTable[target].barTimer = 0;
  AimAt(attacker, 4);
  Strike(attacker, false, cues);
  EXPECT_EQ(UnitTable[target].barTimer, c.bar);
}

INSTANTIATE_TEST_SUITE_P(
    Blows, BarTest,
    ::testing::Values(BarCase{"PlayerHits", UT_PLAYER, UT_ENEMD_SOLDIER, 100, 26},
                      BarCase{"PlayerMisses", UT_PLAYER, UT_ENEMD_SOLDIER, 0, 13},
                      BarCase{"PlayerIsHit", UT_ENEMD_SOLDIER, UT_PLAYER, 100, 26},
                      BarCase{"PlayerIsMissed", UT_ENEMD_SOLDIER, UT_PLAYER, 0, 0},
                      BarCase{"KorvelCaptainIsHit", UT_ENEMD_SOLDIER, UT_KORVEL_CAPTAIN, 100, 26},
                      BarCase{"EnemdCaptainIsHit", UT_KORVEL_SOLDIER, UT_ENEMD_CAPTAIN, 100, 26},
                      BarCase{"SoldierIsHit", UT_KORVEL_SOLDIER, UT_ENEMD_SOLDIER, 100, 0},
                      BarCase{"GeneralIsHit", UT_KORVEL_SOLDIER, UT_ENEMD_GENERAL, 100, 0}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Deaths and kills

enum Killer { BY_PLAYER, BY_MERCENARY_SOLDIER, BY_MERCENARY_ARROW, BY_KORVEL_SOLDIER, BY_ENEMD_SOLDIER };

// Who strikes the killing blow, the victim's type, the WAR_ result Strike should return, and the
// six kill tallies afterwards.
struct KillCase {
  const char* name;
  Killer killer;
  int victimType;
  int outcome;
  // Expected tallies: player generals, captains, soldiers; mercenaries the same.
  int tallies[6];
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillTest : public CombatTest, public ::testing::WithParamInterface<KillCase> {};

// A kill adds to the player's tallies or the mercenaries' tallies only, never both. Ordinary
// Korvel soldiers and Enemd soldiers add nothing. Felling a general changes Strike's result
// whoever the killer is.
TEST_P(KillTest, AKillIsCreditedToThePlayerOrHisMercenariesOnly) {
  const KillCase& c = GetParam();
  int killer;
  switch (c.killer) {
    case BY_PLAYER: killer = AddUnit(UT_PLAYER, 40, 40, SQUAD_PLAYER); break;
    case BY_MERCENARY_SOLDIER: killer = AddMercenary(UT_KORVEL_SOLDIER, 40, 40); break;
    case BY_MERCENARY_ARROW: killer = AddMercenary(UT_KORVEL_ARCHER, 40, 40); break;
    case BY_KORVEL_SOLDIER: killer = AddUnit(UT_KORVEL_SOLDIER, 40, 40, 2); break;
    default: killer = AddUnit(UT_ENEMD_SOLDIER, 40, 40, 1); break;
  }
  // Victims are placed like attackers: row 0 for the player, 2 for other Korvel types and 1 for
  // Enemd types.
  int victimRow = c.victimType == UT_PLAYER ? 0 : (c.victimType <= UT_KORVEL_ARCHER ? 2 : 1);
  int victim = AddUnit(c.victimType, 41, 40, victimRow);
  // Attack 100 with a sure hit against 1 hit point makes every case a kill, so only the crediting
  // differs.
  Sure(killer, 100);
  UnitTable[victim].hp = 1;
  int outcome;
  if (c.killer == BY_MERCENARY_ARROW) {
    ArrowAt(killer, 41, 40, 2);
    outcome = Strike(killer, true, cues);
  } else {
    AimAt(killer, 2);
    outcome = Strike(killer, false, cues);
  }
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(UnitTable[victim].hp, 0);
  // Read in the same order as KillCase::tallies, so index i names the same counter on both sides.
  int tallies[6] = {Battle.playerKilledGenerals, Battle.playerKilledCaptains, Battle.playerKilledSoldiers,
                    Battle.mercKilledGenerals,   Battle.mercKilledCaptains,   Battle.mercKilledSoldiers};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tallies[i], c.tallies[i]) << "tally " << i;
}

// Archers count as soldiers. An Enemd general's death gives WAR_VICTORY and a Korvel general's
// death gives WAR_GENERAL_DIED, whoever struck. The player's death gives WAR_PLAYER_DIED.
INSTANTIATE_TEST_SUITE_P(
    Deaths, KillTest,
    ::testing::Values(KillCase{"PlayerFellsGeneral", BY_PLAYER, UT_ENEMD_GENERAL, WAR_VICTORY, {1, 0, 0, 0, 0, 0}},
                      KillCase{"PlayerFellsCaptain", BY_PLAYER, UT_ENEMD_CAPTAIN, WAR_GOES_ON, {0, 1, 0, 0, 0, 0}},
                      KillCase{"PlayerFellsSoldier", BY_PLAYER, UT_ENEMD_SOLDIER, WAR_GOES_ON, {0, 0, 1, 0, 0, 0}},
                      KillCase{"PlayerFellsArcher", BY_PLAYER, UT_ENEMD_ARCHER, WAR_GOES_ON, {0, 0, 1, 0, 0, 0}},
                      KillCase{"MercenaryFellsGeneral", BY_MERCENARY_SOLDIER, UT_ENEMD_GENERAL, WAR_VICTORY, {0, 0, 0, 1, 0, 0}},
                      KillCase{"MercenaryFellsCaptain", BY_MERCENARY_SOLDIER, UT_ENEMD_CAPTAIN, WAR_GOES_ON, {0, 0, 0, 0, 1, 0}},
                      KillCase{"MercenaryFellsSoldier", BY_MERCENARY_SOLDIER, UT_ENEMD_SOLDIER, WAR_GOES_ON, {0, 0, 0, 0, 0, 1}},
                      KillCase{"MercenaryArrowFellsGeneral", BY_MERCENARY_ARROW, UT_ENEMD_GENERAL, WAR_VICTORY, {0, 0, 0, 1, 0, 0}},
                      KillCase{"MercenaryArrowFellsArcher", BY_MERCENARY_ARROW, UT_ENEMD_ARCHER, WAR_GOES_ON, {0, 0, 0, 0, 0, 1}},
                      KillCase{"KorvelSoldierFellsGeneral", BY_KORVEL_SOLDIER, UT_ENEMD_GENERAL, WAR_VICTORY, {0, 0, 0, 0, 0, 0}},
                      KillCase{"KorvelSoldierFellsCaptain", BY_KORVEL_SOLDIER, UT_ENEMD_CAPTAIN, WAR_GOES_ON, {0, 0, 0, 0, 0, 0}},
                      KillCase{"EnemdFellsKorvelGeneral", BY_ENEMD_SOLDIER, UT_KORVEL_GENERAL, WAR_GENERAL_DIED, {0, 0, 0, 0, 0, 0}},
                      KillCase{"EnemdFellsKorvelCaptain", BY_ENEMD_SOLDIER, UT_KORVEL_CAPTAIN, WAR_GOES_ON, {0, 0, 0, 0, 0, 0}},
                      KillCase{"EnemdFellsArcher", BY_ENEMD_SOLDIER, UT_KORVEL_ARCHER, WAR_GOES_ON, {0, 0, 0, 0, 0, 0}},
                      KillCase{"EnemdFellsPlayer", BY_ENEMD_SOLDIER, UT_PLAYER, WAR_PLAYER_DIED, {0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// CreditKill is called directly, with no blow and no adjacency: the victim stands ten cells away.
// Only the killer's flags decide the tally, and a Korvel general's kill adds to neither side.
TEST_F(CombatTest, CreditKillLooksAtTheKillersFlagsAlone) {
  int merc = AddMercenary(UT_KORVEL_SOLDIER, 40, 40);
  int victim = AddUnit(UT_ENEMD_CAPTAIN, 50, 50, 3);
  // A mercenary flag outweighs the player flag.
  UnitTable[merc].flags |= UF_PLAYER;
  CreditKill(merc, victim);
  EXPECT_EQ(Battle.mercKilledCaptains, 1);
  EXPECT_EQ(Battle.playerKilledCaptains, 0);
  int general = AddUnit(UT_KORVEL_GENERAL, 60, 60, 2);
  CreditKill(general, victim);
  // The sum stays at 1, so the general's call added nothing to either captain tally.
  EXPECT_EQ(Battle.mercKilledCaptains + Battle.playerKilledCaptains, 1);
}

// ---------------------------------------------------------------------------
// What is heard and felt

enum SoundEvent {
  // Each event below is set up by one branch of the switch in CombatSoundTest and ends in a single
  // Strike.
  PLAYER_HITS,
  PLAYER_HITS_DYING,
  PLAYER_MISSES,
  PLAYER_MISSES_EMPTY,
  PLAYER_STRUCK,
  PLAYER_SHOT,
  PLAYER_FELLED,
  PLAYER_FELLS_SOLDIER,
  PLAYER_FELLS_CAPTAIN,
  MERCENARY_FELLS_SOLDIER,
  MERCENARY_FELLS_GENERAL,
  KORVEL_GENERAL_FELLED,
  SOLDIERS_FIGHT,
};

// An effect cue carries the effect id with 0 in its last field, while a rumble cue carries its
// level in both fields. Expected lists are built from these helpers and compared field by field.
WarCue Sound(int effect) { return {CUE_EFFECT, static_cast<uint8_t>(effect), 0}; }
WarCue Rumble(int level) { return {CUE_RUMBLE, static_cast<uint8_t>(level), static_cast<uint8_t>(level)}; }

// A printable case name, the event to stage, and the full ordered list of cues expected; an empty
// list means the blow must ask for nothing.
struct SoundCase {
  const char* name;
  SoundEvent event;
  std::vector<WarCue> cues;  // what the blow asks to be heard and felt, in order
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class CombatSoundTest : public CombatTest, public ::testing::WithParamInterface<SoundCase> {};

// Compares every cue Strike added to the shared list with the expected list, in order, so one
// extra or missing cue fails the case.
TEST_P(CombatSoundTest, EachBlowAsksToBeHeardAsItsEffectAndFeltOnThePad) {
  const SoundCase& c = GetParam();
  int attacker = 0;
  bool byArrow = false;
  // The player is always placed at (20, 20); his targets stand east of him and his attackers west
  // of him.
  auto player = [] { return AddUnit(UT_PLAYER, 20, 20, SQUAD_PLAYER); };
  switch (c.event) {
    case PLAYER_HITS:
    case PLAYER_HITS_DYING:
    case PLAYER_FELLS_SOLDIER:
    case PLAYER_FELLS_CAPTAIN:
    case PLAYER_MISSES: {
      attacker = player();
      int target = AddUnit(c.event == PLAYER_FELLS_CAPTAIN ? UT_ENEMD_CAPTAIN : UT_ENEMD_SOLDIER, 21, 20, 1);
      Sure(attacker, 1);
      // A hit rate of 0 turns Sure's certain hit into a certain miss for the miss case only.
      if (c.event == PLAYER_MISSES) UnitTable[attacker].hitRate = 0;
      if (c.event == PLAYER_HITS) UnitTable[target].hp = 100;
      // The target starts at 0 hit points, so this is a blow on a dying unit.
      if (c.event == PLAYER_HITS_DYING) UnitTable[target].hp = 0;
      if (c.event == PLAYER_FELLS_SOLDIER || c.event == PLAYER_FELLS_CAPTAIN) UnitTable[target].hp = 1;
      break;
    }
    // No target is added, so the player's eastward blow lands on the empty cell (21, 20).
    case PLAYER_MISSES_EMPTY:
      attacker = player();
      break;
    case PLAYER_STRUCK:
    case PLAYER_FELLED:
    case PLAYER_SHOT:
      player();
      // The enemy stands at (19, 20) and strikes east onto the player. For the shot, its arrow is
      // placed straight on the player's cell.
      attacker = AddUnit(c.event == PLAYER_SHOT ? UT_ENEMD_ARCHER : UT_ENEMD_SOLDIER, 19, 20, 1);
      Sure(attacker, 1);
      PlayerUnit.hp = c.event == PLAYER_FELLED ? 1 : 100;
      byArrow = c.event == PLAYER_SHOT;
      if (byArrow) ArrowAt(attacker, 20, 20, 2);
      break;
    case MERCENARY_FELLS_SOLDIER:
    case MERCENARY_FELLS_GENERAL: {
      attacker = AddMercenary(UT_KORVEL_SOLDIER, 20, 20);
      int target = AddUnit(c.event == MERCENARY_FELLS_GENERAL ? UT_ENEMD_GENERAL : UT_ENEMD_SOLDIER, 21, 20, 1);
      Sure(attacker, 1);
      UnitTable[target].hp = 1;
      break;
    }
    case KORVEL_GENERAL_FELLED: {
      attacker = AddUnit(UT_ENEMD_SOLDIER, 20, 20, 1);
      int target = AddUnit(UT_KORVEL_GENERAL, 21, 20, 2);
      Sure(attacker, 1);
      UnitTable[target].hp = 1;
      break;
    }
    case SOLDIERS_FIGHT: {
      attacker = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 2);
      int target = AddUnit(UT_ENEMD_SOLDIER, 21, 20, 1);
      Sure(attacker, 1);
      UnitTable[target].hp = 1;
      break;
    }
  }
  // An arrow already sits on its target cell, so only hand blows need aiming.
  if (!byArrow) AimAt(attacker, 2);
  Strike(attacker, byArrow, cues);
  // Only the first cues.count entries are live; the rest of cues.list is ignored.
  EXPECT_EQ(std::vector<WarCue>(cues.list, cues.list + cues.count), c.cues);
}

// A miss and a blow into an empty cell both sound SE_REFUSE. The player being felled hears the
// hurt cue and rumble 2, then the death cue and rumble 3. A mercenary felling a soldier and two
// soldiers fighting are silent.
INSTANTIATE_TEST_SUITE_P(
    Blows, CombatSoundTest,
    ::testing::Values(SoundCase{"PlayerHits", PLAYER_HITS, {Sound(SE_SWORD_HIT)}},
                      SoundCase{"PlayerHitsDying", PLAYER_HITS_DYING, {Sound(SE_SWORD_HIT)}},
                      SoundCase{"PlayerMisses", PLAYER_MISSES, {Sound(SE_REFUSE)}},
                      SoundCase{"PlayerStrikesEmptyCell", PLAYER_MISSES_EMPTY, {Sound(SE_REFUSE)}},
                      SoundCase{"PlayerStruck", PLAYER_STRUCK, {Sound(SE_PLAYER_HURT), Rumble(2)}},
                      SoundCase{"PlayerShot", PLAYER_SHOT, {Sound(SE_ARROW_HIT), Rumble(1)}},
                      SoundCase{"PlayerFelled", PLAYER_FELLED,
                                {Sound(SE_PLAYER_HURT), Rumble(2), Sound(SE_PLAYER_DEATH), Rumble(3)}},
                      SoundCase{"PlayerFellsSoldier", PLAYER_FELLS_SOLDIER, {Sound(SE_SWORD_HIT), Sound(SE_ENEMY_FELLED)}},
                      SoundCase{"PlayerFellsCaptain", PLAYER_FELLS_CAPTAIN, {Sound(SE_SWORD_HIT), Sound(SE_ENEMY_FELLED)}},
                      SoundCase{"MercenaryFellsSoldier", MERCENARY_FELLS_SOLDIER, {}},
                      SoundCase{"MercenaryFellsGeneral", MERCENARY_FELLS_GENERAL, {Sound(SE_ENEMD_GENERAL_DEATH)}},
                      SoundCase{"KorvelGeneralFelled", KORVEL_GENERAL_FELLED, {Sound(SE_KORVEL_GENERAL_DEATH)}},
                      SoundCase{"SoldiersFight", SOLDIERS_FIGHT, {}}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Finding a target for an arrow

struct Placed {
  // Offset from the archer, and whether the unit is an Enemd soldier (true) or a Korvel soldier
  // (false).
  int dx, dy;
  bool enemy;
};

// A printable case name, the archer's cell, the units around it, the range passed to
// FindArrowTarget, and the expected return: 0 for none, or 24 plus the direction.
struct TargetCase {
  const char* name;
  int x, y;  // the archer
  std::vector<Placed> others;
  int range;
  int result;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class ArrowTargetTest : public CombatTest, public ::testing::WithParamInterface<TargetCase> {};

// FindArrowTarget must pick without drawing. It looks only along the eight lines from the archer
// and only within range. Friendly units neither count nor block.
TEST_P(ArrowTargetTest, TheNearestEnemyInLineWinsAndTheLowerDirectionOnATie) {
  const TargetCase& c = GetParam();
  int archer = AddUnit(UT_KORVEL_ARCHER, c.x, c.y, 2);
  // Enemy and friendly units go in rows 1 and 2, matching the sides used elsewhere in this file.
  for (const Placed& p : c.others) AddUnit(p.enemy ? UT_ENEMD_SOLDIER : UT_KORVEL_SOLDIER, c.x + p.dx, c.y + p.dy, p.enemy ? 1 : 2);
  uint32_t draws = GameRandom.Draws();
  EXPECT_EQ(FindArrowTarget(archer, c.range), c.result);
  EXPECT_EQ(GameRandom.Draws(), draws);
}

// Diagonal steps count one each: an enemy two cells south-west beats one three cells north. An
// enemy at five diagonal steps is still within range 5. Knight-move offsets like (1, 2) lie on no
// line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArrowTargetTest,
    ::testing::Values(
        TargetCase{"Nobody", 50, 50, {}, 5, 0},
        TargetCase{"TieNorthAndEast", 50, 50, {{0, -2, true}, {2, 0, true}}, 5, 24 + 0},
        TargetCase{"TieEastAndWest", 50, 50, {{-3, 0, true}, {3, 0, true}}, 5, 24 + 2},
        TargetCase{"NearerWins", 50, 50, {{0, -3, true}, {-2, 2, true}}, 5, 24 + 5},
        TargetCase{"Adjacent", 50, 50, {{-1, -1, true}, {0, -2, true}}, 5, 24 + 7},
        TargetCase{"FriendsDoNotHide", 50, 50, {{0, 1, false}, {0, 2, true}}, 5, 24 + 4},
        TargetCase{"FriendsAreNoTarget", 50, 50, {{1, 1, false}}, 5, 0},
        TargetCase{"OutOfRange", 50, 50, {{6, 6, true}, {0, -6, true}}, 5, 0},
        TargetCase{"AtRange", 50, 50, {{-5, 5, true}}, 5, 24 + 5},
        TargetCase{"OffTheLines", 50, 50, {{1, 2, true}, {-2, 1, true}}, 5, 0},
        TargetCase{"ShortRange", 50, 50, {{0, -3, true}}, 2, 0},
        // Near the east edge the north-east line is held in the interior and
        // runs up along the edge: (118, 49), (118, 48), (118, 47).
        TargetCase{"LineRunsAlongTheEdge", 117, 50, {{1, -3, true}}, 5, 24 + 1}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Shooting

TEST_F(CombatTest, AnArcherShootsOnOneCallInFiveWhenAnEnemyIsInLine) {
  // The Korvel soldier at (53, 53) lies three steps south-east (direction 3). The archer faces
  // west (6), and a shot must not turn it.
  int archer = AddUnit(UT_ENEMD_ARCHER, 50, 50, 1);
  AddUnit(UT_KORVEL_SOLDIER, 53, 53, 2);
  Unit& a = UnitTable[archer];
  SetFacing(a, 6);
  // Each run resets the arrow, pose, timer and actionAge so that the second roll starts from the
  // same state as the first.
  for (int roll : {19, 20}) {
    a.arrowDir = 0;
    SetPose(a, POSE_NONE);
    a.poseTimer = 0;
    a.actionAge = 5;
    GameRandom.Script({roll});
    uint32_t draws = GameRandom.Draws();
    // Exactly one draw is expected either way: 19 fires and 20 does not.
    bool fired = TryShoot(archer);
    EXPECT_EQ(fired, roll < 20);
    EXPECT_EQ(GameRandom.Draws(), draws + 1);
    if (fired) {
      // A shot stores direction 3 as 4 and starts the arrow on the archer's own cell with no steps
      // flown. It puts the archer into POSE_RECOVER for 16 frames, with actionAge 0 and action
      // idle.
      EXPECT_EQ(a.arrowDir, 3 + 1);
      EXPECT_EQ(a.arrowSteps, 0);
      EXPECT_EQ(a.arrowX, 50);
      EXPECT_EQ(a.arrowY, 50);
      EXPECT_EQ(UnitPose(a), POSE_RECOVER);
      EXPECT_EQ(a.poseTimer, 16);
      EXPECT_EQ(a.actionAge, 0);
      EXPECT_EQ(a.action, ACTION_IDLE);
      EXPECT_EQ(UnitFacing(a), 6);
    } else {
      EXPECT_EQ(a.arrowDir, 0);
      EXPECT_EQ(a.actionAge, 5);
    }
  }
}

// A soldier never shoots, and an archer whose arrowDir is nonzero already has an arrow up. Neither
// may consume the scripted draw or disturb the arrow in flight.
TEST_F(CombatTest, OnlyAnArcherWithoutAnArrowInFlightShoots) {
  int soldier = AddUnit(UT_KORVEL_SOLDIER, 50, 50, 2);
  int archer = AddUnit(UT_KORVEL_ARCHER, 60, 50, 2);
  AddUnit(UT_ENEMD_SOLDIER, 50, 48, 1);
  AddUnit(UT_ENEMD_SOLDIER, 60, 48, 1);
  UnitTable[archer].arrowDir = 5;
  GameRandom.Script({0});  // a shot, were one asked for
  uint32_t draws = GameRandom.Draws();
  EXPECT_FALSE(TryShoot(soldier));
  EXPECT_FALSE(TryShoot(archer));
  EXPECT_EQ(GameRandom.Draws(), draws);
  EXPECT_EQ(UnitTable[archer].arrowDir, 5);
}

TEST_F(CombatTest, NoShotWithoutATarget) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
  // (52, 51) lies on none of the eight lines from (50, 50).
  AddUnit(UT_ENEMD_SOLDIER, 52, 51, 1);
  GameRandom.Script({0});  // the chance of a shot
  EXPECT_FALSE(TryShoot(archer));
  // The scripted draw is still expected to be used even though no shot follows; the arrow and pose
  // must stay untouched.
  EXPECT_EQ(GameRandom.ScriptLeft(), 0);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0);
  EXPECT_EQ(UnitPose(UnitTable[archer]), POSE_NONE);
}

// ---------------------------------------------------------------------------
// Flight

class ArrowFlightTest : public CombatTest {
 protected:
  // Fires the archer's arrow from its cell in direction d.
  void Loose(int archer, int d) {
    // Unlike ArrowAt, this also zeroes arrowSteps and starts the arrow on the archer's own cell,
    // as a fresh shot would.
    Unit& a = UnitTable[archer];
    a.arrowDir = static_cast<uint8_t>(d + 1);
    a.arrowSteps = 0;
    a.arrowX = a.x;
    a.arrowY = a.y;
  }
};

// Each call moves the arrow one cell and counts a step. The sixth call finds five steps done and
// drops the arrow, clearing both arrowDir and arrowSteps. The enemy at x 56 is never reached.
TEST_F(ArrowFlightTest, AnArrowFliesFiveCellsOnePerFrameAndThenFalls) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
  AddUnit(UT_ENEMD_SOLDIER, 56, 50, 1);  // one cell too far
  Loose(archer, 2);
  Unit& a = UnitTable[archer];
  for (int step = 1; step <= 5; ++step) {
    EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
    EXPECT_EQ(a.arrowX, 50 + step);
    EXPECT_EQ(a.arrowY, 50);
    EXPECT_EQ(a.arrowSteps, step);
    EXPECT_EQ(a.arrowDir, 3);
  }
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(a.arrowDir, 0);
  EXPECT_EQ(a.arrowSteps, 0);
}

// Flying south-east, the first call passes over the friendly soldier on (51, 51) and keeps flying.
// The second reaches (52, 52), hits the first Korvel soldier and falls, so the unit on (53, 53) is
// never touched.
TEST_F(ArrowFlightTest, AnArrowPassesOverFriendsAndStopsAtTheFirstEnemy) {
  int archer = AddUnit(UT_ENEMD_ARCHER, 50, 50, 1);
  AddUnit(UT_ENEMD_SOLDIER, 51, 51, 1);
  int first = AddUnit(UT_KORVEL_SOLDIER, 52, 52, 2);
  int second = AddUnit(UT_KORVEL_SOLDIER, 53, 53, 2);
  Sure(archer, 20);
  UnitTable[first].hp = UnitTable[second].hp = 100;
  Loose(archer, 3);
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[archer].arrowDir, 4);
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0);
  EXPECT_LT(UnitTable[first].hp, 100);
  EXPECT_EQ(UnitTable[second].hp, 100);
}

// With hitRate 0, the arrow misses the unit on (50, 51) and still falls there instead of flying on
// to (50, 52).
TEST_F(ArrowFlightTest, AnArrowThatMissesFallsToo) {
  int archer = AddUnit(UT_ENEMD_ARCHER, 50, 50, 1);
  int first = AddUnit(UT_KORVEL_SOLDIER, 50, 51, 2);
  AddUnit(UT_KORVEL_SOLDIER, 50, 52, 2);
  UnitTable[archer].hitRate = 0;
  Loose(archer, 4);
  int hp = UnitTable[first].hp;
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0);
  EXPECT_EQ(UnitTable[first].hp, hp);
}

// The general is two cells north. The first call only moves the arrow; the second strikes, and its
// WAR_VICTORY comes back from FlyArrow.
TEST_F(ArrowFlightTest, AnArrowFellingTheGeneralEndsTheWar) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
  int general = AddUnit(UT_ENEMD_GENERAL, 50, 48, 1);
  Sure(archer, 50);
  UnitTable[general].hp = 1;
  Loose(archer, 0);
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(FlyArrow(archer, cues), WAR_VICTORY);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0);
}

// The grid runs from x 0 to 119 and y 0 to 99. The arrow may enter x 0 and keeps its direction (6
// stored as 7). It falls only on the call that would take it past the edge, and it stays on x 0.
TEST_F(ArrowFlightTest, AnArrowStopsWhereItWouldLeaveTheGrid) {
  // Units never stand on the two outer rings, but arrows fly over them.
  int archer = AddUnit(UT_KORVEL_ARCHER, 2, 50, 2);
  Loose(archer, 6);
  Unit& a = UnitTable[archer];
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(a.arrowX, 1);
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(a.arrowX, 0);
  EXPECT_EQ(a.arrowDir, 7);
  EXPECT_EQ(FlyArrow(archer, cues), WAR_GOES_ON);
  EXPECT_EQ(a.arrowDir, 0);
  EXPECT_EQ(a.arrowX, 0);

  // From (118, 98) south-east, one step lands on the corner (119, 99); the next would leave the
  // grid, so the arrow falls.
  int corner = AddUnit(UT_KORVEL_ARCHER, 118, 98, 2);
  Loose(corner, 3);
  EXPECT_EQ(FlyArrow(corner, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[corner].arrowX, 119);
  EXPECT_EQ(UnitTable[corner].arrowY, 99);
  EXPECT_EQ(FlyArrow(corner, cues), WAR_GOES_ON);
  EXPECT_EQ(UnitTable[corner].arrowDir, 0);
}

// The target stands on (53, 50), behind woods on (51, 50) and (52, 50). Attack 1 and 250 hit
// points keep it alive, so POSE_HIT shows whether the arrow got through.
TEST_F(ArrowFlightTest, WoodsCatchAnArrowOnHalfOfTheDraws) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
  int target = AddUnit(UT_ENEMD_SOLDIER, 53, 50, 1);
  PlantWoods(51, 50);
  PlantWoods(52, 50);
  Sure(archer, 1);
  UnitTable[target].hp = 250;
  // Both woods cells draw once each; the arrow gets through when both draws
  // are 50 or more; then the blow itself draws.
  for (int first : {49, 50})
    for (int second : {49, 50}) {
      // A woods draw of 50 or more lets the arrow through; the blow's three
      // draws follow (the hit, the defence and the arrow's own).
      bool through = first >= 50 && second >= 50;
      // When the first woods draw catches the arrow, the second woods cell is never reached and
      // draws nothing.
      if (first < 50) {
        GameRandom.Script({first});
      } else if (!through) {
        GameRandom.Script({first, second});
      } else {
        // The three zeros make the blow a sure hit once the arrow reaches the target.
        GameRandom.Script({first, second, 0, 0, 0});
      }
      uint32_t draws = GameRandom.Draws();
      Loose(archer, 2);
      // Clears the previous iteration's POSE_HIT, which would otherwise make this arrow miss.
      SetPose(UnitTable[target], POSE_NONE);
      // Three calls take the arrow through (51, 50) and (52, 50) and onto (53, 50). The loop stops
      // as soon as the arrow falls.
      for (int i = 0; i < 3 && UnitTable[archer].arrowDir; ++i) FlyArrow(archer, cues);
      // An empty script shows that every scripted draw was used, no more and no fewer.
      EXPECT_EQ(GameRandom.ScriptLeft(), 0);
      EXPECT_EQ(UnitTable[archer].arrowDir, 0);
      EXPECT_EQ(UnitPose(UnitTable[target]) == POSE_HIT, through) << first << " " << second;
      uint32_t woodsDraws = first < 50 ? 1 : 2;
      EXPECT_EQ(GameRandom.Draws() - draws, through ? woodsDraws + 3 : woodsDraws);
    }
}

// The friendly soldier on (51, 50) and the open cells cost no draw. Six calls take the arrow
// through its five steps and down.
TEST_F(ArrowFlightTest, OpenGroundCostsNoDraw) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
  AddUnit(UT_KORVEL_SOLDIER, 51, 50, 2);
  Loose(archer, 2);
  uint32_t draws = GameRandom.Draws();
  for (int i = 0; i < 6; ++i) FlyArrow(archer, cues);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0);
  EXPECT_EQ(GameRandom.Draws(), draws);
}


// ---------------------------------------------------------------------------
// Blows and arrows in the running war

using RunningWarTest = CombatTest;

// Moving into an occupied enemy cell turns into an attack. The kill lands on the first
// UpdateUnits, and the victim keeps his cell and the live count. The cell clears after 4 frames
// when the attacker comes first in the table and after 5 when the victim does; table order is the
// only difference between the two runs.
TEST_F(RunningWarTest, AFelledSoldierBlocksHisCellUntilHisRecoilIsOver) {
  // Either order of the two in the table: the blow falls on the attack's
  // first frame; the dying man is taken away four recoil frames later.
  for (bool attackerFirst : {true, false}) {
    // The fixture clears only once per test, so each run of the loop starts its own field.
    ClearField(7);
    int victim = 0, attacker = 0;
    if (attackerFirst) attacker = AddMercenary(UT_KORVEL_SOLDIER, 40, 40);
    victim = AddUnit(UT_ENEMD_SOLDIER, 41, 40, 1);
    if (!attackerFirst) attacker = AddMercenary(UT_KORVEL_SOLDIER, 40, 40);
    Sure(attacker, 50);
    UnitTable[victim].hp = 1;
    BeginAction(attacker, ACTION_MOVE + 2);
    ASSERT_EQ(UnitTable[attacker].action, ACTION_ATTACK + 2);
    ASSERT_EQ(UpdateUnits(cues), WAR_GOES_ON);
    EXPECT_EQ(UnitTable[victim].hp, 0);
    EXPECT_EQ(Battle.mercKilledSoldiers, 1);
    int frames = 1;
    // The cap of 10 frames ends the loop even if the cell never clears, and the frame-count check
    // then fails.
    while (CellAt(UnitTable[victim].x, UnitTable[victim].y).unit == victim && frames < 10) {
      // Meanwhile he is beyond harm and still counted.
      EXPECT_EQ(Battle.liveEnemd, 1);
      ASSERT_EQ(UpdateUnits(cues), WAR_GOES_ON);
      ++frames;
    }
    EXPECT_EQ(frames, attackerFirst ? 4 : 5);
    EXPECT_EQ(Battle.liveEnemd, 0);
    // Once removed, the victim no longer appears in the first rank1 slot of squad 1.
    EXPECT_EQ(SquadTable[1].rank1[0], 0);
    EXPECT_EQ(Battle.mercKilledSoldiers, 1);
  }
}

// The general is four cells north of the archer. Each of the first three updates moves the arrow
// one cell north and counts the archer's recoil down from 16. The fourth brings the arrow onto the
// general, and UpdateUnits returns WAR_VICTORY.
TEST_F(RunningWarTest, AnArcherStandsWhileItsArrowFliesAndTheArrowEndsTheWar) {
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 60, 2);
  int general = AddUnit(UT_ENEMD_GENERAL, 50, 56, 1);
  Sure(archer, 100);
  UnitTable[general].hp = 1;
  // A scripted draw of 0 makes the shot certain.
  GameRandom.Script({0});  // the chance of a shot
  ASSERT_TRUE(TryShoot(archer));
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_EQ(UpdateUnits(cues), WAR_GOES_ON);
    EXPECT_EQ(UnitTable[archer].arrowY, 60 - frame);
    EXPECT_EQ(UnitTable[archer].poseTimer, 16 - frame);
  }
  EXPECT_EQ(UpdateUnits(cues), WAR_VICTORY);
  EXPECT_EQ(UnitTable[general].hp, 0);
  EXPECT_EQ(UnitTable[archer].arrowDir, 0);
}

}  // namespace
