// Cell-to-cell movement on small hand-built fields: probing, reserving,
// following, pushing, swapping, giving up, and laying out formations.
#include <gtest/gtest.h>

#include "battle/battle_records.h"
#include "battle/invariants.h"
#include "battle/behaviour.h"
#include "battle/combat.h"
#include "battle/movement.h"
#include "battle/unit_update.h"
#include "player/record.h"
#include "sound/sound.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

// Each test starts on a cleared field; Frames steps the whole war and checks its invariants after
// every frame with one watch kept for the whole test, so rules that compare one frame with the
// last are checked across the run.
class Movement : public ::testing::Test {
 protected:
  void SetUp() override { ClearField(); }
  // Runs frames of unit updates, checking the war's invariants after each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      WarCues cues;
      // A fatal assertion here returns only from Frames, not from the test, so a failing frame
      // still lets the caller's later checks run.
      ASSERT_EQ(UpdateUnits(cues), WAR_GOES_ON);
      std::string broken = CheckWarInvariants(CurrentWar, watch);
      ASSERT_TRUE(broken.empty()) << "after frame " << i + 1 << ": " << broken;
    }
  }
  InvariantWatch watch;
};

// The unit at 2,10 sits next to the outer ring: west and north-west lead to x 1, outside the
// interior, so they are blocked, as are 0 and 7, which are not direction codes.
TEST_F(Movement, ProbeStepSaysWhatLiesOneStepAway) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 2, 10, 3);
  AddUnit(UT_KORVEL_SOLDIER, 3, 10, 3);   // friend to the east
  AddUnit(UT_ENEMD_SOLDIER, 3, 9, 4);     // enemy to the north-east
  CellAt(2, 11).cellFlags |= CELL_RESERVED;  // reserved to the south
  AddUnit(UT_ENEMD_SOLDIER, 3, 11, 4);
  // ProbeStep reports this cell as reserved even with an enemy in it; whether to attack is left to
  // BeginAction, as the next test shows.
  CellAt(3, 11).cellFlags |= CELL_RESERVED;  // reserved with an enemy in it, south-east
  struct Case {
    int code, result;
  } cases[] = {
      {0, PROBE_BLOCKED},           {7, PROBE_BLOCKED},         {CODE_WEST, PROBE_BLOCKED},
      {CODE_NORTH_WEST, PROBE_BLOCKED}, {CODE_NORTH, PROBE_EMPTY}, {CODE_EAST, PROBE_FRIEND},
      {CODE_NORTH_EAST, PROBE_ENEMY},   {CODE_SOUTH, PROBE_RESERVED}, {CODE_SOUTH_EAST, PROBE_RESERVED},
  };
  for (const auto& c : cases) EXPECT_EQ(ProbeStep(a, c.code), c.result) << "code " << c.code;
}

// BeginAction sets the move and reserves the target; two frames raise step to 2 with the unit
// still home, the third moves it and clears the reservation, and the fourth returns it to idle
// with step and actionAge at 0.
TEST_F(Movement, AMoveTakesFourFramesAndChangesCellOnTheThird) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  BeginAction(a, CODE_SOUTH_EAST);
  EXPECT_EQ(UnitTable[a].action, ACTION_MOVE + 3);
  EXPECT_TRUE(CellAt(21, 21).cellFlags & CELL_RESERVED);
  Frames(2);
  EXPECT_EQ(CellAt(20, 20).unit, a);
  EXPECT_EQ(UnitTable[a].step, 2);
  Frames(1);
  EXPECT_EQ(CellAt(21, 21).unit, a);
  EXPECT_EQ(CellAt(20, 20).unit, 0);
  EXPECT_FALSE(CellAt(21, 21).cellFlags & CELL_RESERVED);
  EXPECT_EQ(UnitTable[a].action, ACTION_MOVE + 3);
  Frames(1);
  EXPECT_EQ(UnitTable[a].action, ACTION_IDLE);
  EXPECT_EQ(UnitTable[a].step, 0);
  EXPECT_EQ(UnitTable[a].actionAge, 0);
}

// North holds an enemy in a reserved cell, so the step becomes an attack with index 0; east is
// reserved and empty, so the step is refused.
TEST_F(Movement, AReservedCellIsAttackedOnlyWhenAnEnemyStandsInIt) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int e = AddUnit(UT_ENEMD_SOLDIER, 20, 19, 4);
  CellAt(20, 19).cellFlags |= CELL_RESERVED;
  CellAt(21, 20).cellFlags |= CELL_RESERVED;
  BeginAction(a, CODE_NORTH);
  EXPECT_EQ(UnitTable[a].action, ACTION_ATTACK + 0);
  // The action is preset to a non-idle value so the test shows a refused step writes idle rather
  // than leaving the old action.
  UnitTable[a].action = 5;  // whatever it was, a refused step leaves it idle
  BeginAction(a, CODE_EAST);
  EXPECT_EQ(UnitTable[a].action, ACTION_IDLE);
  (void)e;
}

// The follower starts while the lead is at step 1 and still holds its cell, so it gets a move
// north and reserves the lead's cell; four more frames finish both moves.
TEST_F(Movement, FollowsAFriendThatIsLeaving) {
  int lead = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int follower = AddUnit(UT_KORVEL_SOLDIER, 20, 21, 3);
  BeginAction(lead, CODE_NORTH);
  Frames(1);  // lead at step 1: still leaving
  BeginAction(follower, CODE_NORTH);
  EXPECT_EQ(UnitTable[follower].action, ACTION_MOVE + 0);
  EXPECT_TRUE(CellAt(20, 20).cellFlags & CELL_RESERVED);
  Frames(4);
  EXPECT_EQ(CellAt(20, 19).unit, lead);
  EXPECT_EQ(CellAt(20, 20).unit, follower);
}

// Four ways the friend east is unavailable: a move at step 2, an attack, a recover pose and a hit
// pose; in each the mover ends idle, the friend's action is untouched and no flag is left on the
// mover's cell.
TEST_F(Movement, AFriendPastHalfwayOrBusyOrPosedIsNotFollowedNorPushed) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int v = AddUnit(UT_KORVEL_SOLDIER, 21, 20, 3);
  struct Case {
    int action, step, pose;
  } cases[] = {{ACTION_MOVE + 2, 2, 0}, {ACTION_ATTACK + 2, 0, 0}, {ACTION_IDLE, 0, POSE_RECOVER}, {ACTION_IDLE, 0, POSE_HIT}};
  for (const auto& c : cases) {
    SetAction(v, c.action, c.step);
    SetPose(UnitTable[v], c.pose);
    UnitTable[a].action = 3;
    BeginAction(a, CODE_EAST);
    EXPECT_EQ(UnitTable[a].action, ACTION_IDLE) << c.action << "/" << c.step << "/" << c.pose;
    EXPECT_EQ(UnitTable[v].action, c.action);
    EXPECT_EQ(CellAt(20, 20).cellFlags, 0);
  }
}

// For a push the pusher's action equals the direction code, while the friend in the way gets a
// move in the opposite direction; both cells are reserved, so the two trade places, for example a
// north push sends the friend at 30,29 south.
TEST_F(Movement, TheDirectionsOfAPushAreOpposite) {
  struct Case {
    int code, vx, vy;
  } cases[] = {{CODE_NORTH, 30, 29}, {CODE_SOUTH_WEST, 29, 31}, {CODE_EAST, 31, 30}, {CODE_NORTH_WEST, 29, 29}};
  for (const auto& c : cases) {
    ClearField();
    int a = AddUnit(UT_KORVEL_CAPTAIN, 30, 30, 3);
    int v = AddUnit(UT_KORVEL_ARCHER, c.vx, c.vy, 3);
    BeginAction(a, c.code);
    EXPECT_EQ(UnitTable[a].action, c.code);
    EXPECT_EQ(UnitTable[v].action, ACTION_MOVE + Opposite(c.code - 8));
    EXPECT_EQ(UnitTable[v].actionAge, 0);
    EXPECT_TRUE(CellAt(30, 30).cellFlags & CELL_RESERVED);
    EXPECT_TRUE(CellAt(c.vx, c.vy).cellFlags & CELL_RESERVED);
  }
}

// The player's step east pushes the idle mercenary west with move index 6; both still stand in
// place after two frames, trade cells on the third with both reservations cleared, and are idle
// after the fourth.
TEST_F(Movement, ThePlayerPushesAnIdleMercenaryAndTheySwapOnTheThirdFrame) {
  int player = AddUnit(UT_PLAYER, 40, 40, SQUAD_PLAYER);
  int merc = AddMercenary(UT_KORVEL_SOLDIER, 41, 40);
  BeginAction(player, CODE_EAST);
  EXPECT_EQ(UnitTable[merc].action, ACTION_MOVE + 6);
  Frames(2);
  EXPECT_EQ(CellAt(40, 40).unit, player);
  Frames(1);
  EXPECT_EQ(CellAt(41, 40).unit, player);
  EXPECT_EQ(CellAt(40, 40).unit, merc);
  EXPECT_EQ(UnitTable[merc].x, 40);
  EXPECT_EQ(PlayerUnit.x, 41);
  EXPECT_EQ(CellAt(40, 40).cellFlags, 0);
  EXPECT_EQ(CellAt(41, 40).cellFlags, 0);
  Frames(1);
  EXPECT_EQ(PlayerUnit.action, ACTION_IDLE);
  EXPECT_EQ(UnitTable[merc].action, ACTION_IDLE);
}

// A mercenary stepping west into the player is refused outright: neither unit moves and no cell is
// reserved.
TEST_F(Movement, ThePlayerIsNeverPushed) {
  AddUnit(UT_PLAYER, 40, 40, SQUAD_PLAYER);
  int merc = AddMercenary(UT_KORVEL_SOLDIER, 41, 40);
  BeginAction(merc, CODE_WEST);
  EXPECT_EQ(UnitTable[merc].action, ACTION_IDLE);
  EXPECT_EQ(PlayerUnit.action, ACTION_IDLE);
  EXPECT_EQ(CellAt(40, 40).cellFlags, 0);
  EXPECT_EQ(CellAt(41, 40).cellFlags, 0);
}

// The pusher's own cell is already reserved, so the push is refused and neither unit acts.
TEST_F(Movement, NoPushFromACellAlreadyReserved) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int v = AddUnit(UT_KORVEL_SOLDIER, 20, 21, 3);
  CellAt(20, 20).cellFlags |= CELL_RESERVED;
  BeginAction(a, CODE_SOUTH);
  EXPECT_EQ(UnitTable[a].action, ACTION_IDLE);
  EXPECT_EQ(UnitTable[v].action, ACTION_IDLE);
}

// Move indices 3 and 7 are south-east and north-west, each aimed at the other's cell; with both
// cells reserved by hand the pair trade places on the third frame, like a push.
TEST_F(Movement, TwoFriendsWalkingTowardEachOtherSwap) {
  int a = AddUnit(UT_ENEMD_SOLDIER, 60, 60, 5);
  int b = AddUnit(UT_ENEMD_ARCHER, 61, 61, 5);
  // Both set off in the same frame, each into the other's cell.
  SetAction(a, ACTION_MOVE + 3, 0);
  SetAction(b, ACTION_MOVE + 7, 0);
  CellAt(60, 60).cellFlags |= CELL_RESERVED;
  CellAt(61, 61).cellFlags |= CELL_RESERVED;
  Frames(3);
  EXPECT_EQ(CellAt(61, 61).unit, a);
  EXPECT_EQ(CellAt(60, 60).unit, b);
  EXPECT_EQ(CellAt(60, 60).cellFlags, 0);
  EXPECT_EQ(CellAt(61, 61).cellFlags, 0);
}

// The friend's recover pose with a 200-frame timer keeps it in place for the whole test, so the
// mover stalls at step 2 while actionAge counts up.
TEST_F(Movement, ABlockedMoveIsGivenUpWhenActionAgeReachesEight) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int v = AddUnit(UT_KORVEL_SOLDIER, 21, 20, 3);
  SetAction(a, ACTION_MOVE + 2, 0);
  CellAt(21, 20).cellFlags |= CELL_RESERVED;
  SetPose(UnitTable[v], POSE_RECOVER);  // the friend stays put
  UnitTable[v].poseTimer = 200;
  Frames(7);
  EXPECT_EQ(UnitTable[a].step, 2);
  EXPECT_EQ(UnitTable[a].actionAge, 7);
  EXPECT_TRUE(CellAt(21, 20).cellFlags & CELL_RESERVED);
  Frames(1);
  // On the eighth stalled frame the move is turned back with index 6, the opposite of east,
  // actionAge restarts and the target's reservation is released; one more frame ends it idle at x
  // 20.
  EXPECT_EQ(UnitTable[a].action, ACTION_MOVE + 6);  // finishes its move in its own cell
  EXPECT_EQ(UnitTable[a].actionAge, 0);
  EXPECT_FALSE(CellAt(21, 20).cellFlags & CELL_RESERVED);
  Frames(1);
  EXPECT_EQ(UnitTable[a].action, ACTION_IDLE);
  EXPECT_EQ(CellAt(20, 20).unit, a);
  EXPECT_EQ(UnitTable[a].x, 20);
}

// An enemy in the target keeps the mover on its move at step 2 rather than turning it back, as a
// friend in the way would after eight frames.
TEST_F(Movement, AnEnemyInTheWayMakesTheMoverWaitWithoutGivingUp) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  AddUnit(UT_ENEMD_SOLDIER, 21, 20, 4);
  SetAction(a, ACTION_MOVE + 2, 2, 20);
  CellAt(21, 20).cellFlags |= CELL_RESERVED;
  Frames(1);
  EXPECT_EQ(UnitTable[a].action, ACTION_MOVE + 2);
  EXPECT_EQ(UnitTable[a].step, 2);
}

// With a pose timer of 4 the dying unit stays on its cell and in its squad for three frames and is
// removed on the fourth.
TEST_F(Movement, ADyingUnitIsRemovedWhenItsPoseEndsAndKeepsItsEntry) {
  int a = AddUnit(UT_ENEMD_SOLDIER, 20, 20, 4);
  int b = AddUnit(UT_ENEMD_ARCHER, 21, 20, 4);
  UnitTable[a].hp = 0;
  SetPose(UnitTable[a], POSE_HIT);
  UnitTable[a].poseTimer = 4;
  Frames(3);
  EXPECT_EQ(CellAt(20, 20).unit, a);
  EXPECT_EQ(SquadTable[4].rank1[0], a);
  Frames(1);
  EXPECT_EQ(CellAt(20, 20).unit, 0);
  EXPECT_EQ(SquadTable[4].rank1[0], 0);
  EXPECT_EQ(Battle.liveEnemd, 1);
  // ClearField leaves unitCount at 2, as the CreateSquad tests show, and the two added units bring
  // it to 4; removal lowers the live count but not unitCount, and the table entry keeps its type.
  EXPECT_EQ(Battle.unitCount, 4);
  EXPECT_EQ(UnitTable[a].type, UT_ENEMD_SOLDIER);
  EXPECT_EQ(UnitPose(UnitTable[a]), POSE_NONE);
  (void)b;
}

// The unit is removed on the first frame while a move east is pending; a new archer then takes its
// old cell, and the later frames show the old move is not carried out and its reserved cell is
// left empty and clear.
TEST_F(Movement, AUnitRemovedMidMoveNeverReturnsNorDisplacesAnother) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  SetAction(a, ACTION_MOVE + 2, 0);
  CellAt(21, 20).cellFlags |= CELL_RESERVED;
  UnitTable[a].hp = 0;
  SetPose(UnitTable[a], POSE_HIT);
  UnitTable[a].poseTimer = 1;
  Frames(1);  // removed
  ASSERT_EQ(CellAt(20, 20).unit, 0);
  // Someone steps into the cell it left before its move would have crossed.
  int c = AddUnit(UT_KORVEL_ARCHER, 20, 20, 3);
  Frames(3);
  EXPECT_EQ(CellAt(20, 20).unit, c);
  EXPECT_EQ(CellAt(21, 20).unit, 0);
  EXPECT_EQ(CellAt(21, 20).cellFlags, 0);
}

// hitRate is raised to 100 so the first frame's blow is seen to land.
TEST_F(Movement, AnAttackStrikesOnItsFirstFrameAndRecoversForSix) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int e = AddUnit(UT_ENEMD_SOLDIER, 20, 19, 4);
  UnitTable[a].hitRate = 100;
  UnitTable[e].action = ACTION_MOVE + 0;  // not idle, so not knocked back
  BeginAction(a, CODE_NORTH);
  ASSERT_EQ(UnitTable[a].action, ACTION_ATTACK + 0);
  int hp = UnitTable[e].hp;
  Frames(1);
  EXPECT_LT(UnitTable[e].hp, hp);
  EXPECT_EQ(UnitPose(UnitTable[e]), POSE_HIT);
  Frames(1);
  EXPECT_EQ(UnitTable[a].action, ACTION_ATTACK + 0);
  Frames(1);
  // The attack lasts two frames; on the third the attacker is idle in a recover pose with a timer
  // of 6, which runs out over six more frames.
  EXPECT_EQ(UnitTable[a].action, ACTION_IDLE);
  EXPECT_EQ(UnitPose(UnitTable[a]), POSE_RECOVER);
  EXPECT_EQ(UnitTable[a].poseTimer, 6);
  Frames(6);
  EXPECT_EQ(UnitPose(UnitTable[a]), POSE_NONE);
}

// The general has 1 hit point and is busy attacking, so the first blow kills him without a
// knock-back; the unit added after the striker has not stepped yet when the update returns
// victory, so units after the striker get no turn in that frame.
TEST_F(Movement, AFatalBlowEndsTheWarAndStopsTheFrame) {
  int a = AddUnit(UT_KORVEL_SOLDIER, 20, 20, 3);
  int g = AddUnit(UT_ENEMD_GENERAL, 20, 19, 1);
  int later = AddUnit(UT_KORVEL_SOLDIER, 40, 40, 3);
  UnitTable[a].hitRate = 100;
  UnitTable[g].hp = 1;
  SetAction(g, ACTION_ATTACK + 4, 0);  // busy, so the blow does not knock him back
  BeginAction(a, CODE_NORTH);
  BeginAction(later, CODE_NORTH);
  WarCues cues;
  EXPECT_EQ(UpdateUnits(cues), WAR_VICTORY);
  EXPECT_EQ(UnitTable[g].hp, 0);
  EXPECT_EQ(UnitTable[later].step, 0);  // units after the striker wait for the next frame
  EXPECT_EQ(UnitTable[later].actionAge, 0);
  // The update only says so: the war's record is the step's to settle.
  EXPECT_EQ(Battle.phase, PH_FIGHT);
  ASSERT_EQ(cues.count, 1);
  // The only cue raised is the enemy general's death sound effect.
  EXPECT_EQ(cues.list[0], (WarCue{CUE_EFFECT, SE_ENEMD_GENERAL_DEATH, 0}));
}

// ---------------------------------------------------------------------------

TEST_F(Movement, AssignSlotsLaysTheFormationOutAndClampsAtTheEdge) {
  // The leader's slot is the given centre; each member's slot is the centre plus the offset of its
  // code's cell in the formation from the middle cell at row 3, column 3: code 1 at row 0, column
  // 3 is three rows up, so 50,47.
  int leader = AddUnit(UT_KORVEL_CAPTAIN, 2, 2, 3);
  int first = AddUnit(UT_KORVEL_SOLDIER, 10, 10, 3);   // rank1 place 0: code 1
  int second = AddUnit(UT_KORVEL_ARCHER, 12, 12, 3);   // rank2 place 0: code 21
  AssignSlots(3, 50, 50);
  EXPECT_EQ(UnitTable[leader].slotX, 50);
  EXPECT_EQ(UnitTable[leader].slotY, 50);
  EXPECT_EQ(UnitTable[first].slotX, 50);  // formation 0: code 1 at row 0, column 3
  EXPECT_EQ(UnitTable[first].slotY, 47);
  EXPECT_EQ(UnitTable[second].slotX, 50);  // code 21 at row 1, column 3
  EXPECT_EQ(UnitTable[second].slotY, 48);
  // With the centre at 2,2, code 1 would go to 2,-1; the slot is clamped into the interior, giving
  // 2,2.
  AssignSlots(3, 2, 2);
  EXPECT_EQ(UnitTable[first].slotX, 2);
  EXPECT_EQ(UnitTable[first].slotY, 2);
  // At 118,98 the slot three rows up, 95, is already inside, so it is not clamped.
  AssignSlots(3, 118, 98);
  EXPECT_EQ(UnitTable[first].slotY, 95);
}

// The formation number must be new and valid and the squad must have a leader, otherwise the call
// changes nothing, neither the number nor any slot.
TEST_F(Movement, SetFormationNeedsALeaderAndANewValidNumber) {
  int leader = AddUnit(UT_KORVEL_CAPTAIN, 50, 50, 3);
  int first = AddUnit(UT_KORVEL_SOLDIER, 10, 10, 3);
  SetFormation(3, 0);  // unchanged: slots stay as they were
  EXPECT_EQ(UnitTable[first].slotX, 0);
  SetFormation(3, 9);
  EXPECT_EQ(SquadTable[3].formation, 0);
  SetFormation(3, 1);  // facing north: code 1 at row 0, column 3
  EXPECT_EQ(SquadTable[3].formation, 1);
  EXPECT_EQ(UnitTable[first].slotX, 50);
  EXPECT_EQ(UnitTable[first].slotY, 47);
  // Formation 3 faces east, so code 1 moves three columns east of the leader, to 53,50.
  SetFormation(3, 3);  // facing east: code 1 three cells east
  EXPECT_EQ(UnitTable[first].slotX, 53);
  EXPECT_EQ(UnitTable[first].slotY, 50);
  // With the leader unlisted, the change to 5 is refused and the formation stays 3.
  UnlistUnit(leader);
  SetFormation(3, 5);
  EXPECT_EQ(SquadTable[3].formation, 3);
}

// The player's squad is laid out on the player at 30,30 whatever target is given, so the
// mercenary's slot is 30,27 and it sets off north with move index 0.
TEST_F(Movement, OrderSquadAlwaysFormsThePlayersSquadOnThePlayer) {
  AddUnit(UT_PLAYER, 30, 30, SQUAD_PLAYER);
  int merc = AddMercenary(UT_KORVEL_SOLDIER, 30, 33);
  OrderSquad(SQUAD_PLAYER, 80, 80);
  EXPECT_EQ(UnitTable[merc].slotX, 30);
  EXPECT_EQ(UnitTable[merc].slotY, 27);
  // The mercenary sets off toward its place; the player himself is not commanded.
  EXPECT_EQ(UnitTable[merc].action, ACTION_MOVE + 0);
  EXPECT_EQ(PlayerUnit.action, ACTION_IDLE);
}

// A computer squad's leader is ordered too: its slot becomes the target and it sets off east with
// move index 2.
TEST_F(Movement, OrderSquadMovesAComputerLeaderToo) {
  int leader = AddUnit(UT_ENEMD_CAPTAIN, 30, 30, 6);
  OrderSquad(6, 40, 30);
  EXPECT_EQ(UnitTable[leader].slotX, 40);
  EXPECT_EQ(UnitTable[leader].action, ACTION_MOVE + 2);
}

}  // namespace
