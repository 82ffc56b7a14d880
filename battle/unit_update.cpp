// The per-frame unit update. It sits on top of movement and combat: a move's
// third frame crosses the cell, an attack's first frame strikes, and the
// first blow or arrow that fells the player or a general ends the war: the
// update stops there and says so, and the war's step settles the end.
#include "battle/unit_update.h"

#include "battle/battle_records.h"
#include "battle/combat.h"
#include "battle/movement.h"

int UpdateUnits(WarCues& cues) {
  for (int i = 1; i < Battle.unitCount; ++i) {
    Unit& u = UnitTable[i];
    ++u.actionAge;
    if (u.poseTimer > 0) {
      if (--u.poseTimer == 0) {
        SetPose(u, POSE_NONE);
        if (u.hp == 0) {
          RemoveUnit(i);
          continue;
        }
      }
    }
    int outcome = WAR_GOES_ON;
    if (u.arrowDir != 0) {
      outcome = FlyArrow(i, cues);
    } else if (u.action >= ACTION_MOVE && u.action < ACTION_ATTACK) {
      if (u.step == 2) {
        if (CrossCell(i) == 1) u.step = 3;
      } else if (++u.step >= 4) {
        u.action = ACTION_IDLE;
        u.step = 0;
        u.actionAge = 0;
      }
    } else if (u.action >= ACTION_ATTACK) {
      ++u.step;
      if (u.step == 1) outcome = Strike(i, false, cues);
      if (u.step == 3) {
        SetPose(u, POSE_RECOVER);
        u.poseTimer = 6;
        u.action = ACTION_IDLE;
        u.step = 0;
        u.actionAge = 0;
      }
    }
    if (outcome != WAR_GOES_ON) return outcome;
  }
  return WAR_GOES_ON;
}
