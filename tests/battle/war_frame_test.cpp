// The war's step: pause, slow speed, the clock and its draw, the player's
// controls (keys, pointer sectors, formations, rush, automatic attack, a
// finger's move), and the fight's task that feeds it the frame's input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "battle/battle_records.h"
#include "battle/war_frame.h"
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "input/pad.h"
#include "input/touch.h"
#include "player/options.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

class WarFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearField();
    input = WarInput{};
  }
  // A quiet field: the player and the two generals far apart, nobody able to fight.
  void QuietField() {
    AddUnit(UT_PLAYER, 60, 50, SQUAD_PLAYER);
    AddUnit(UT_ENEMD_GENERAL, 60, 10, SQUAD_ENEMD_GENERAL);
    AddUnit(UT_KORVEL_GENERAL, 60, 90, SQUAD_KORVEL_GENERAL);
  }
  // One step with this test's input; the input keeps what the step took.
  WarStep Step() {
    WarStep step = StepWar(input);
    if (step.tookTouchMove) input.touchMove = 0;
    return step;
  }
  // Steps the war until it ends, at most limit times: the number of steps.
  int RunToEnd(int limit, WarStep* last) {
    int steps = 0;
    do {
      ++steps;
      *last = Step();
      EXPECT_NE(last->result, STEP_PAUSED);
    } while (last->result == STEP_GOES_ON && steps < limit);
    return steps;
  }
  // The pointer at an offset from the player's reference point, aimed.
  void PointAt(int dx, int dy) {
    CellPoint r = PlayerReferencePoint();
    input.x = r.x + dx;
    input.y = r.y + dy;
    AimPointer(input);
  }

  WarInput input;
};

TEST_F(WarFrameTest, TheWarEndsAsADrawWhenTheClockReaches3020) {
  QuietField();
  Battle.warClock = 2999;
  EXPECT_EQ(Step().result, STEP_GOES_ON);
  EXPECT_EQ(Battle.warClock / WAR_FRAMES_PER_UNIT, 150);  // the time shown reaches 150 after 3000 frames
  Battle.warClock = 0;
  WarStep last;
  EXPECT_EQ(RunToEnd(10000, &last), 3020);
  EXPECT_EQ(last.result, STEP_ENDED);
  EXPECT_EQ(last.outcome, WAR_DRAW);
  EXPECT_EQ(last.cues.count, 0);  // the draw's fanfare is the end screen's, not the war's
  EXPECT_EQ(Battle.warClock, 3020);
  // The step settled the end in the war's record.
  EXPECT_EQ(Battle.outcome, WAR_DRAW);
  EXPECT_EQ(Battle.phase, PH_CAMERA);
}

TEST_F(WarFrameTest, TheSlowOptionDoublesTheWar) {
  QuietField();
  input.slow = true;
  // The first call already runs the logic when the toggle starts at 0.
  WarStep last;
  EXPECT_EQ(RunToEnd(20000, &last), 6039);
  EXPECT_EQ(last.outcome, WAR_DRAW);
  // The toggle carries over from war to war: started on 1, the war lasts 6040.
  SetUp();
  QuietField();
  input.slow = true;
  SlowToggle = 1;
  EXPECT_EQ(RunToEnd(20000, &last), 6040);
}

TEST_F(WarFrameTest, ShiftOrKeypadZeroRunsTheLogicEveryFrameEvenWhenSlow) {
  QuietField();
  input.slow = true;
  input.keys = KEY_SPEED;
  Step();
  Step();
  EXPECT_EQ(Battle.warClock, 2);
  input.keys = 0;
  input.dirs = DIR_PAD0;
  Step();
  EXPECT_EQ(Battle.warClock, 3);
  input.dirs = 0;
  Step();
  Step();
  EXPECT_EQ(Battle.warClock, 4);
}

TEST_F(WarFrameTest, EscapeOrPadButtonTenPausesWithoutChangingTheWar) {
  for (bool pad : {false, true}) {
    SetUp();
    QuietField();
    Battle.warClock = 77;
    if (pad) {
      input.padPressed = PAD_BUTTON10;
      input.keys = KEY_LEFT_BUTTON;
    } else {
      input.keys = KEY_ESCAPE | KEY_LEFT_BUTTON;
    }
    input.dirs = DIR_UP;
    Battle.formationShown = 4;
    const War before = CurrentWar;
    WarStep step = Step();
    EXPECT_EQ(step.result, STEP_PAUSED) << pad;
    EXPECT_EQ(step.cues.count, 0);
    EXPECT_EQ(Battle.warClock, 77);
    EXPECT_EQ(PlayerUnit.action, ACTION_IDLE);
    EXPECT_EQ(Battle.formationShown, -1);
    // Nothing else of the war changed but the pointer's aim, read from the
    // pointer's place with the keys forgotten, as the briefing forgets them.
    EXPECT_FALSE(WarPointer.walking);
    EXPECT_EQ(WarPointer.x, input.x);
    War expected = before;
    expected.battle.formationShown = -1;
    expected.battle.pointerDir = Battle.pointerDir;
    EXPECT_EQ(std::memcmp(&expected, &CurrentWar, offsetof(War, pointer)), 0);
  }
}

// The fight's task: the step from the frame's snapshot, handed over for the
// frame driver; a pause opens the briefing in the same frame (what runs after
// the task sees the input forgotten) and asks for its screen.
TEST_F(WarFrameTest, TheFightsTaskHandsItsStepOverAndOpensTheBriefingOnAPause) {
  QuietField();
  TakeAskedScreen();
  Input = InputState{};
  EXPECT_EQ(WarFrame(0), TASK_NEXT);
  const WarStep* handed = TakeWarStep();
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->result, STEP_GOES_ON);
  EXPECT_EQ(TakeWarStep(), nullptr);  // taken once
  EXPECT_EQ(TakeAskedScreen(), SCREEN_NONE);
  EXPECT_EQ(Battle.warClock, 1);

  Input.keys = KEY_ESCAPE | KEY_CTRL;
  EXPECT_EQ(WarFrame(0), TASK_HOLD);
  EXPECT_EQ(TakeAskedScreen(), SCREEN_BRIEFING);
  EXPECT_EQ(Battle.phase, PH_BRIEFING_OPEN);
  EXPECT_EQ(Input.keys, 0);
  EXPECT_EQ(Battle.warClock, 1);
  Input = InputState{};
  ForgetWarStep();
}

TEST_F(WarFrameTest, InputDirectionFromKeysAndKeypad) {
  struct Case {
    uint16_t dirs;
    int code;
  } cases[] = {
      {0, 0},
      {DIR_UP, CODE_NORTH},
      {DIR_UP | DIR_LEFT, CODE_NORTH_WEST},
      {DIR_UP | DIR_RIGHT, CODE_NORTH_EAST},
      {DIR_UP | DIR_LEFT | DIR_RIGHT, CODE_NORTH_WEST},
      {DIR_DOWN, CODE_SOUTH},
      {DIR_DOWN | DIR_LEFT, CODE_SOUTH_WEST},
      {DIR_DOWN | DIR_RIGHT, CODE_SOUTH_EAST},
      {DIR_UP | DIR_DOWN, CODE_NORTH},
      {DIR_LEFT, CODE_WEST},
      {DIR_RIGHT, CODE_EAST},
      {DIR_LEFT | DIR_RIGHT, CODE_WEST},
      {0x0200, CODE_NORTH_EAST},
      {0x0080, CODE_NORTH_WEST},
      {0x0008, CODE_SOUTH_EAST},
      {0x0002, CODE_SOUTH_WEST},
      {DIR_PAD0, 0},
  };
  for (const auto& c : cases) {
    input.dirs = c.dirs;
    EXPECT_EQ(InputDirection(input), c.code) << std::hex << c.dirs;
  }
  // The left button or a touch move walks toward the pointer instead of the keys.
  Battle.pointerDir = CODE_SOUTH_WEST;
  input.dirs = DIR_UP;
  input.keys = KEY_LEFT_BUTTON;
  EXPECT_EQ(InputDirection(input), CODE_SOUTH_WEST);
  input.keys = 0;
  input.touchMove = 3;
  EXPECT_EQ(InputDirection(input), CODE_SOUTH_WEST);
  EXPECT_EQ(input.touchMove, 0);
  EXPECT_EQ(InputDirection(input), CODE_NORTH);
}

TEST_F(WarFrameTest, AFingersMoveWalksTheIdlePlayerAndIsTakenByTheStep) {
  QuietField();
  CellPoint r = PlayerReferencePoint();
  input.touchMove = 1;
  input.touchX = r.x + 50;
  input.touchY = r.y + 50;
  input.x = r.x - 100;  // the mouse elsewhere
  input.y = r.y;
  AimPointer(input);
  EXPECT_EQ(Battle.pointerDir, CODE_SOUTH_EAST);
  EXPECT_TRUE(WarPointer.walking);
  WarStep step = StepWar(input);
  EXPECT_TRUE(step.tookTouchMove);
  EXPECT_EQ(PlayerUnit.action, ACTION_MOVE + 3);
  // Taken, the finger no longer aims: the mouse's place does.
  EXPECT_FALSE(WarPointer.walking);
  EXPECT_EQ(WarPointer.x, r.x - 100);
  // Busy walking, the next step leaves the move waiting.
  input.touchMove = 2;
  EXPECT_FALSE(StepWar(input).tookTouchMove);
  EXPECT_TRUE(WarPointer.walking);
}

TEST_F(WarFrameTest, PointerSectorsAtTheirLimits) {
  const float limits[8] = {0.3926991f, 1.1780972f, 1.9634955f, 2.7488937f,
                           3.5342917f, 4.31969f,   5.105088f,  5.8904862f};
  for (int i = 0; i < 8; ++i) {
    double at = limits[i];
    EXPECT_EQ(PointerSector(at), CODE_NORTH + i) << "limit " << i;
    EXPECT_EQ(PointerSector(std::nextafter(at, 10.0)), CODE_NORTH + (i + 1) % 8) << "just past limit " << i;
  }
  EXPECT_EQ(PointerSector(0.0), CODE_NORTH);
  // Exactly 22.5 degrees lies below the single-precision limit: still north.
  EXPECT_EQ(PointerSector(std::numbers::pi / 8), CODE_NORTH);
  EXPECT_EQ(PointerSector(std::numbers::pi / 2), CODE_EAST);
  EXPECT_EQ(PointerSector(2 * std::numbers::pi - 1e-9), CODE_NORTH);
}

TEST_F(WarFrameTest, PointerDirectionAroundTheFigure) {
  AddUnit(UT_PLAYER, 60, 50, SQUAD_PLAYER);
  struct Case {
    int dx, dy, code;
  } cases[] = {
      {0, 0, 0},        {13, 13, 0},       {-13, -13, 0},    {14, 0, CODE_EAST}, {0, -14, CODE_NORTH},
      {0, 14, CODE_SOUTH}, {-14, 0, CODE_WEST}, {100, 0, CODE_EAST}, {40, -40, CODE_NORTH_EAST},
      {40, 40, CODE_SOUTH_EAST}, {-40, 40, CODE_SOUTH_WEST}, {-40, -40, CODE_NORTH_WEST},
      {20, -50, CODE_NORTH}, {21, -50, CODE_NORTH_EAST}, {-20, -50, CODE_NORTH}, {-21, -50, CODE_NORTH_WEST},
  };
  for (const auto& c : cases) {
    PointAt(c.dx, c.dy);
    EXPECT_EQ(Battle.pointerDir, c.code) << c.dx << "," << c.dy;
  }
}

TEST_F(WarFrameTest, ReferencePointFollowsTheFieldEdges) {
  struct Case {
    int px, py, rx, ry;
  } cases[] = {
      {60, 50, 320, 176}, {9, 50, 288, 176},  {10, 50, 320, 176}, {111, 50, 352, 176}, {110, 50, 320, 176},
      {60, 5, 320, 144},  {60, 6, 320, 176}, {60, 95, 320, 208}, {60, 94, 320, 176},  {2, 2, 64, 48},
  };
  for (const auto& c : cases) {
    PlayerUnit.x = static_cast<uint8_t>(c.px);
    PlayerUnit.y = static_cast<uint8_t>(c.py);
    CellPoint r = PlayerReferencePoint();
    EXPECT_EQ(r.x, c.rx) << c.px << "," << c.py;
    EXPECT_EQ(r.y, c.ry) << c.px << "," << c.py;
  }
}

TEST_F(WarFrameTest, RightClickSetsTheFormationThePointerFaces) {
  QuietField();
  int merc = AddMercenary(UT_KORVEL_SOLDIER, 60, 47);
  SquadTable[SQUAD_PLAYER].formation = 3;
  input.keys = KEY_RIGHT_BUTTON;
  PointAt(13, 0);  // within 14 pixels: all-round
  Step();
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].formation, 0);
  EXPECT_EQ(Battle.formationShown, 0);
  EXPECT_EQ(UnitTable[merc].slotY, 47);
  PointAt(0, 60);  // straight down: formation 5, facing south
  Step();
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].formation, 5);
  EXPECT_EQ(Battle.formationShown, 5);
  // A dead player changes nothing.
  PlayerUnit.hp = 0;
  PointAt(60, 0);
  Step();
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].formation, 5);
  EXPECT_EQ(Battle.formationShown, -1);
}

TEST_F(WarFrameTest, LeftButtonWalksTowardThePointer) {
  QuietField();
  input.keys = KEY_LEFT_BUTTON;
  PointAt(50, 50);
  Step();
  EXPECT_EQ(PlayerUnit.action, ACTION_MOVE + 3);
  EXPECT_EQ(UnitFacing(PlayerUnit), 3);
}

TEST_F(WarFrameTest, RushOnlyWhileStandingStill) {
  QuietField();
  input.keys = KEY_SPACE | KEY_LEFT_BUTTON;
  PointAt(50, 0);
  Step();
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].holdTimer, 0);
  EXPECT_EQ(PlayerUnit.action, ACTION_MOVE + 2);
  // Still walking: no new action, no rush.
  input.keys = KEY_SPACE;
  PointAt(0, 0);
  Step();
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].holdTimer, 0);
  input.keys = 0;
  for (int i = 0; i < 2; ++i) Step();
  ASSERT_EQ(PlayerUnit.action, ACTION_IDLE);
  input.keys = KEY_SPACE;
  Step();
  // No enemy is near, so the squad's decision does not count it down yet.
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].holdTimer, RUSH_FRAMES);
}

TEST_F(WarFrameTest, AutomaticAttackPrefersThePointedEnemyThenNorthFirst) {
  QuietField();
  int east = AddUnit(UT_ENEMD_SOLDIER, 61, 50, 3);
  int north = AddUnit(UT_ENEMD_SOLDIER, 60, 49, 3);
  int west = AddUnit(UT_ENEMD_SOLDIER, 59, 50, 3);
  for (int i : {east, north, west}) SetAction(i, ACTION_ATTACK + 4, 2);  // keep them from acting first
  PointAt(100, 0);
  Step();
  EXPECT_EQ(PlayerUnit.action, ACTION_ATTACK + 2);
  EXPECT_EQ(UnitFacing(PlayerUnit), 2);

  SetUp();
  QuietField();
  east = AddUnit(UT_ENEMD_SOLDIER, 61, 50, 3);
  west = AddUnit(UT_ENEMD_SOLDIER, 59, 50, 3);
  for (int i : {east, west}) SetAction(i, ACTION_ATTACK + 4, 2);
  PointAt(0, 100);  // pointing at an empty cell: the automatic attack decides
  Step();
  EXPECT_EQ(PlayerUnit.action, ACTION_ATTACK + 2);

  // Posed or busy, the player does nothing new.
  SetUp();
  QuietField();
  AddUnit(UT_ENEMD_SOLDIER, 61, 50, 3);
  SetPose(PlayerUnit, POSE_RECOVER);
  PlayerUnit.poseTimer = 5;
  Step();
  EXPECT_EQ(PlayerUnit.action, ACTION_IDLE);
}

TEST_F(WarFrameTest, LostMercenariesCloseUpTheRanks) {
  QuietField();
  Player.soldiersLeft = 2;
  int a = AddMercenary(UT_KORVEL_SOLDIER, 30, 30);
  int b = AddMercenary(UT_KORVEL_SOLDIER, 30, 32);
  SquadTable[SQUAD_PLAYER].rank1[0] = 0;
  SquadTable[SQUAD_PLAYER].rank1[1] = static_cast<uint16_t>(a);
  SquadTable[SQUAD_PLAYER].rank1[2] = static_cast<uint16_t>(b);
  UnitTable[a].hp = 0;
  SetPose(UnitTable[a], POSE_HIT);
  UnitTable[a].poseTimer = 1;
  Step();
  EXPECT_EQ(Player.soldiersLeft, 1);
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].rank1[0], 0);
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].rank1[1], b);
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].rank1[2], 0);
}

}  // namespace
