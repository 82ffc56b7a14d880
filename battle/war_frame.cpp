// The fight, frame by frame: the war's step and the fight's task.
#include "battle/war_frame.h"

#include <cmath>
#include <numbers>

#include "battle/behaviour.h"
#include "battle/briefing_open.h"
#include "battle/combat.h"
#include "battle/movement.h"
#include "battle/settlement.h"
#include "battle/unit_update.h"
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "input/pad.h"
#include "input/touch.h"
#include "player/options.h"
#include "player/record.h"

int InputDirection(WarInput& input) {
  if ((input.keys & KEY_LEFT_BUTTON) || input.touchMove) {
    input.touchMove = 0;
    return Battle.pointerDir;
  }
  const uint16_t dirs = input.dirs;
  if (dirs == 0) return CODE_NONE;
  if (dirs & DIR_UP) {
    if (dirs & DIR_LEFT) return CODE_NORTH_WEST;
    if (dirs & DIR_RIGHT) return CODE_NORTH_EAST;
    return CODE_NORTH;
  }
  if (dirs & DIR_DOWN) {
    if (dirs & DIR_LEFT) return CODE_SOUTH_WEST;
    if (dirs & DIR_RIGHT) return CODE_SOUTH_EAST;
    return CODE_SOUTH;
  }
  if (dirs & DIR_LEFT) return CODE_WEST;
  if (dirs & DIR_RIGHT) return CODE_EAST;
  if (dirs & DIR_PAD9) return CODE_NORTH_EAST;
  if (dirs & DIR_PAD7) return CODE_NORTH_WEST;
  if (dirs & DIR_PAD3) return CODE_SOUTH_EAST;
  if (dirs & DIR_PAD1) return CODE_SOUTH_WEST;
  return CODE_NONE;
}

CellPoint PlayerReferencePoint() {
  const int px = PlayerUnit.x, py = PlayerUnit.y;
  int rx = 320, ry = 176;
  if (px < 10) {
    rx = 32 * px;
  } else if (px > 110) {
    rx = 32 * (px - 100);
  }
  if (py < 6) {
    ry = 32 * py - 16;
  } else if (py > 94) {
    ry = 32 * py - 2832;
  }
  return {rx, ry};
}

int PointerSector(double theta) {
  // Sectors of 45 degrees centred on the eight directions; a boundary angle
  // belongs to the earlier sector. The limits are single-precision numbers.
  static const float limits[8] = {0.3926991f, 1.1780972f, 1.9634955f, 2.7488937f,
                                  3.5342917f, 4.31969f,   5.105088f,  5.8904862f};
  for (int i = 0; i < 8; ++i) {
    if (theta <= static_cast<double>(limits[i])) return CODE_NORTH + i;
  }
  return CODE_NORTH;
}

int PointerDirection(int x, int y) {
  const CellPoint r = PlayerReferencePoint();
  if (r.x - POINTER_DEAD_ZONE < x && x < r.x + POINTER_DEAD_ZONE && r.y - POINTER_DEAD_ZONE < y &&
      y < r.y + POINTER_DEAD_ZONE) {
    return CODE_NONE;
  }
  // Clockwise from straight up on the screen, where y grows downward.
  double theta = std::atan2(static_cast<double>(x - r.x), static_cast<double>(r.y - y));
  if (theta < 0) theta += 2 * std::numbers::pi;
  return PointerSector(theta);
}

void AimPointer(const WarInput& input) {
  // A finger moved on the screen points and walks as a held left button does.
  PointerAim aim{input.x, input.y, (input.keys & KEY_LEFT_BUTTON) != 0};
  if (input.touchMove) aim = {input.touchX, input.touchY, true};
  WarPointer = aim;
  Battle.pointerDir = static_cast<uint8_t>(PointerDirection(aim.x, aim.y));
}

WarInput ReadWarInput() {
  WarInput input;
  input.x = Input.x;
  input.y = Input.y;
  input.keys = Input.keys;
  input.dirs = Input.dirs;
  input.padHeld = PadBits();
  input.padPressed = PadNewlyPressed();
  input.touchMove = TouchMove;
  input.touchX = TouchX;
  input.touchY = TouchY;
  input.slow = (OptionFlags & OPT_SLOW) != 0;
  return input;
}

namespace {
// One frame of the fight before the pointer is aimed: what became of the war.
uint8_t FightOneFrame(WarInput& input, WarStep& step) {
  Battle.formationShown = -1;

  if ((input.keys & KEY_ESCAPE) || (input.padPressed & PAD_BUTTON10)) return STEP_PAUSED;

  if (!(input.keys & KEY_SPEED) && !(input.dirs & DIR_PAD0) && input.slow) {
    SlowToggle = SlowToggle == 0 ? 1 : 0;
    if (SlowToggle == 0) return STEP_GOES_ON;
  }

  ++Battle.warClock;
  if (Battle.warClock / WAR_FRAMES_PER_UNIT > WAR_TIME_UNITS) {
    Battle.warClock = WAR_DRAW_CLOCK;
    step.outcome = WAR_DRAW;
    SettleWarEnd(WAR_DRAW);
    return STEP_ENDED;
  }

  // Pad button 3 held changes the formation as the right button does, toward
  // the direction held.
  bool formationKey = (input.keys & KEY_RIGHT_BUTTON) != 0;
  if (input.padHeld & PAD_BUTTON3) {
    Battle.pointerDir = static_cast<uint8_t>(input.dirs != 0 ? InputDirection(input) : CODE_NONE);
    formationKey = true;
  }

  const int playerRow = PlayerUnit.squad;
  if (formationKey && PlayerUnit.hp > 0) {
    int f = Battle.pointerDir == 0 ? 0 : Battle.pointerDir - 7;
    Battle.formationShown = static_cast<int8_t>(f);
    SetFormation(playerRow, f);
  }

  if (IsIdle(PlayerUnit) && UnitPose(PlayerUnit) == POSE_NONE) {
    int d = InputDirection(input);
    if (d >= CODE_NORTH) {
      BeginAction(1, d);
    } else {
      if (input.keys & KEY_SPACE) SquadTable[playerRow].holdTimer = RUSH_FRAMES;
      if (Battle.pointerDir >= CODE_NORTH && ProbeStep(1, Battle.pointerDir) == PROBE_ENEMY) {
        BeginAction(1, Battle.pointerDir);
      } else {
        // The automatic attack: the first enemy next to him, north first.
        Engage(1, false);
        if (PlayerUnit.action < ACTION_MOVE) PlayerUnit.action = ACTION_IDLE;
      }
    }
    if (PlayerUnit.action >= ACTION_MOVE) SetFacing(PlayerUnit, PlayerUnit.action & 7);
  }

  RunSquadAI();

  const int before = Player.soldiersLeft + Player.archersLeft;
  const int outcome = UpdateUnits(step.cues);
  // The blow that ends the war stops the units' frame; the war is settled
  // before the mercenaries' ranks close up, as its end came first.
  if (outcome != WAR_GOES_ON) {
    step.outcome = outcome;
    SettleWarEnd(outcome);
  }
  if (Player.soldiersLeft + Player.archersLeft != before) CompactSquad(playerRow);
  return outcome != WAR_GOES_ON ? STEP_ENDED : STEP_GOES_ON;
}
}  // namespace

WarStep StepWar(const WarInput& input) {
  WarStep step;
  WarInput in = input;
  step.result = FightOneFrame(in, step);
  step.tookTouchMove = input.touchMove != 0 && in.touchMove == 0;
  // The pointer is read after the frame has moved the player, on every way
  // out of it: this is the direction the next frame walks. A pause or an end
  // forgets the keys, the buttons and the finger first.
  if (step.result != STEP_GOES_ON) {
    in.keys = 0;
    in.dirs = 0;
    in.touchMove = 0;
  }
  AimPointer(in);
  return step;
}

int WarFrame(int32_t) {
  const WarStep step = StepWar(ReadWarInput());
  if (step.tookTouchMove) TakeTouchMove();
  HandOverWarStep(step);
  // A war that ended has used up this frame's input: the field drawn after
  // it and the system keys see none (Ctrl's bars, Ctrl+S), as they did when
  // the end was carried out inside the frame. The rest of the end waits for
  // the frame driver.
  if (step.result == STEP_ENDED) ForgetSnapshot();
  if (step.result == STEP_PAUSED) {
    // The briefing opens in this very frame: the field drawn after this task
    // and the system keys see the input it forgot.
    BriefingSetup();
    ShowScreen(SCREEN_BRIEFING);
    return TASK_HOLD;
  }
  return TASK_NEXT;
}
