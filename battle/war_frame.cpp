// The fight, frame by frame.
#include "battle/war_frame.h"

#include <cmath>
#include <numbers>

#include "battle/behaviour.h"
#include "battle/movement.h"
#include "battle/unit_update.h"
#include "battle/war_seams.h"
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "input/pad.h"
#include "input/touch.h"
#include "player/options.h"
#include "player/record.h"

uint8_t SlowToggle = 0;
PointerAim WarPointer;

int InputDirection() {
  if ((Input.keys & KEY_LEFT_BUTTON) || TouchMove) {
    TakeTouchMove();
    return Battle.pointerDir;
  }
  const uint16_t dirs = Input.dirs;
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

void AimPointer() {
  // A finger moved on the screen points and walks as a held left button does.
  PointerAim aim{Input.x, Input.y, (Input.keys & KEY_LEFT_BUTTON) != 0};
  if (TouchMove) aim = {TouchX, TouchY, true};
  WarPointer = aim;
  Battle.pointerDir = static_cast<uint8_t>(PointerDirection(aim.x, aim.y));
}

namespace {
// One frame of the fight before the pointer is aimed.
int FightOneFrame() {
  Battle.formationShown = -1;

  if ((Input.keys & KEY_ESCAPE) || (PadNewlyPressed() & PAD_BUTTON10)) {
    return ShowScreen(SCREEN_BRIEFING) < 0 ? TASK_ABORT : TASK_HOLD;
  }

  if (!(Input.keys & KEY_SPEED) && !(Input.dirs & DIR_PAD0) && (OptionFlags & OPT_SLOW)) {
    SlowToggle = SlowToggle == 0 ? 1 : 0;
    if (SlowToggle == 0) return TASK_NEXT;
  }

  ++Battle.warClock;
  if (Battle.warClock / WAR_FRAMES_PER_UNIT > WAR_TIME_UNITS) {
    Battle.warClock = WAR_DRAW_CLOCK;
    return CallEndWar(WAR_DRAW) < 0 ? TASK_ABORT : TASK_NEXT;
  }

  // Pad button 3 held changes the formation as the right button does, toward
  // the direction held.
  bool formationKey = (Input.keys & KEY_RIGHT_BUTTON) != 0;
  if (PadBits() & PAD_BUTTON3) {
    Battle.pointerDir = static_cast<uint8_t>(Input.dirs != 0 ? InputDirection() : CODE_NONE);
    formationKey = true;
  }

  const int playerRow = PlayerUnit.squad;
  if (formationKey && PlayerUnit.hp > 0) {
    int f = Battle.pointerDir == 0 ? 0 : Battle.pointerDir - 7;
    Battle.formationShown = static_cast<int8_t>(f);
    SetFormation(playerRow, f);
  }

  if (IsIdle(PlayerUnit) && UnitPose(PlayerUnit) == POSE_NONE) {
    int d = InputDirection();
    if (d >= CODE_NORTH) {
      BeginAction(1, d);
    } else {
      if (Input.keys & KEY_SPACE) SquadTable[playerRow].holdTimer = RUSH_FRAMES;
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
  if (UpdateUnits() < 0) return TASK_ABORT;
  if (Player.soldiersLeft + Player.archersLeft != before) CompactSquad(playerRow);
  return TASK_NEXT;
}
}  // namespace

int WarFrame(int32_t) {
  const int result = FightOneFrame();
  // Read after the frame has moved the player, on every way out of it (the
  // pause and a war's end too): this is the direction the next frame walks.
  AimPointer();
  return result;
}
