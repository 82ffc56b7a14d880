// Hand-to-hand blows and arrows: the hit roll, knock-back, damage, the
// player's last stand, deaths and their kill tallies, and the flight of the
// archers' arrows. What the player hears and feels of them is asked for in
// the frame's cues; the frame driver plays them.
#include "battle/combat.h"

#include "battle/battle_records.h"
#include "battle/movement.h"
#include "engine/random.h"
#include "sound/sound.h"

namespace {

// How long a struck unit's hit-point bar stays up: a full blow, or a glance
// the player can see he missed.
enum : uint8_t { BAR_AFTER_HIT = 26, BAR_AFTER_MISS = 13 };
// A struck unit recoils for this many frames; a dying one falls after it.
enum : uint8_t { HIT_POSE_FRAMES = 4 };
// An archer that shot stands for this many frames.
enum : uint8_t { SHOT_POSE_FRAMES = 16 };
enum : int { ARROW_RANGE = 5, SHOT_CHANCE = 20, WOODS_CATCH_CHANCE = 50 };
// FindArrowTarget's answer for direction d.
enum : int { ARROW_TARGET = 24 };
// Pad vibration levels.
enum : int { VIBRATE_ARROW = 1, VIBRATE_BLOW = 2, VIBRATE_DEATH = 3 };

bool IsPlayer(const Unit& u) { return (u.flags & UF_PLAYER) != 0; }
bool IsCaptain(const Unit& u) { return u.type == UT_KORVEL_CAPTAIN || u.type == UT_ENEMD_CAPTAIN; }

// The tallies of one killer: the player's or his mercenaries'.
template <typename Small, typename Wide>
void Tally(int victimType, Small& generals, Wide& captains, Wide& soldiers) {
  if (victimType == UT_ENEMD_GENERAL) ++generals;
  else if (victimType == UT_ENEMD_CAPTAIN) ++captains;
  else ++soldiers;
}

// Ends the unit's arrow; the outcome passes through.
int EndArrow(Unit& archer, int outcome) {
  archer.arrowDir = 0;
  archer.arrowSteps = 0;
  return outcome;
}

}  // namespace

int Strike(int attacker, bool byArrow, WarCues& cues) {
  Unit& a = UnitTable[attacker];
  int d = a.action & 7;
  int tx, ty;
  if (byArrow) {
    tx = a.arrowX;
    ty = a.arrowY;
  } else {
    tx = a.x + DirDX[d];
    ty = a.y + DirDY[d];
  }
  if (!InField(tx, ty)) return WAR_GOES_ON;
  // Blows still under way when the war has ended do no harm.
  if (Battle.phase >= PH_RESULTS) return WAR_GOES_ON;

  int victim = CellAt(tx, ty).unit;
  Unit* v = victim ? &UnitTable[victim] : nullptr;
  if (v && v->hp == 0) {
    if (IsPlayer(a)) cues.Effect(SE_SWORD_HIT);
    return WAR_GOES_ON;
  }

  // Only the player can land a blow on someone still reeling from the last
  // one; the rand is drawn only when a hit is possible at all.
  bool hit = v && (IsPlayer(a) || UnitPose(*v) != POSE_HIT) && GameRandom.Next() % 100 < a.hitRate;
  if (!hit) {
    if (IsPlayer(a)) {
      cues.Effect(SE_REFUSE);
      if (v) v->barTimer = BAR_AFTER_MISS;
    }
    return WAR_GOES_ON;
  }

  if (IsPlayer(a)) {
    cues.Effect(SE_SWORD_HIT);
    v->barTimer = BAR_AFTER_HIT;
  } else if (IsPlayer(*v)) {
    if (byArrow) {
      cues.Effect(SE_ARROW_HIT);
      cues.Rumble(VIBRATE_ARROW, VIBRATE_ARROW);
    } else {
      cues.Effect(SE_PLAYER_HURT);
      cues.Rumble(VIBRATE_BLOW, VIBRATE_BLOW);
    }
    v->barTimer = BAR_AFTER_HIT;
  } else if (IsCaptain(*v)) {
    v->barTimer = BAR_AFTER_HIT;
  }
  SetPose(*v, POSE_HIT);
  v->poseTimer = HIT_POSE_FRAMES;

  // A standing soldier is thrown back a cell when there is room behind him;
  // one already walking or striking holds his ground.
  if (!byArrow && IsIdle(*v) && ProbeStep(victim, ACTION_MOVE + d) == PROBE_EMPTY) {
    v->action = ACTION_IDLE;
    CellAt(v->x, v->y).unit = 0;
    v->x = static_cast<uint8_t>(v->x + DirDX[d]);
    v->y = static_cast<uint8_t>(v->y + DirDY[d]);
    CellAt(v->x, v->y).unit = static_cast<uint16_t>(victim);
  }

  // Defence takes 1..defence+1 percent off the attack, drawn afresh each blow.
  int attack = a.attack;
  int r = GameRandom.Between(1, v->defence + 1);
  int damage = attack - (attack * r) / 100;
  if (byArrow) damage = GameRandom.Between(0, 2) + damage / 2;
  if (damage <= 0) damage = 1;

  if (v->hp - damage > 0) {
    v->hp = static_cast<uint8_t>(v->hp - damage);
    return WAR_GOES_ON;
  }
  // The last stand: a single blow never fells the player from 3 hit points
  // or more; it leaves him at 1.
  if (IsPlayer(*v) && v->hp >= 3) {
    v->hp = 1;
    return WAR_GOES_ON;
  }

  v->hp = 0;
  CreditKill(attacker, victim);
  switch (v->type) {
    case UT_PLAYER:
      cues.Effect(SE_PLAYER_DEATH);
      cues.Rumble(VIBRATE_DEATH, VIBRATE_DEATH);
      return WAR_PLAYER_DIED;
    case UT_KORVEL_GENERAL:
      cues.Effect(SE_KORVEL_GENERAL_DEATH);
      return WAR_GENERAL_DIED;
    case UT_ENEMD_GENERAL:
      cues.Effect(SE_ENEMD_GENERAL_DEATH);
      return WAR_VICTORY;
    case UT_ENEMD_CAPTAIN:
    case UT_ENEMD_SOLDIER:
    case UT_ENEMD_ARCHER:
      if (IsPlayer(a)) cues.Effect(SE_ENEMY_FELLED);
      return WAR_GOES_ON;
    default:
      return WAR_GOES_ON;
  }
}

void CreditKill(int attacker, int victim) {
  const Unit& a = UnitTable[attacker];
  int type = UnitTable[victim].type;
  if (a.flags & UF_MERCENARY) {
    Tally(type, Battle.mercKilledGenerals, Battle.mercKilledCaptains, Battle.mercKilledSoldiers);
  } else if (a.flags & UF_PLAYER) {
    Tally(type, Battle.playerKilledGenerals, Battle.playerKilledCaptains, Battle.playerKilledSoldiers);
  }
}

bool TryShoot(int unit) {
  Unit& u = UnitTable[unit];
  if (u.arrowDir != 0 || !IsArcher(u)) return false;
  if (GameRandom.Next() % 100 >= SHOT_CHANCE) return false;
  int target = FindArrowTarget(unit, ARROW_RANGE);
  if (target < ARROW_TARGET) return false;
  SetPose(u, POSE_RECOVER);
  u.poseTimer = SHOT_POSE_FRAMES;
  u.actionAge = 0;
  u.action = ACTION_IDLE;
  u.step = 0;
  u.arrowDir = static_cast<uint8_t>(target % 8 + 1);
  u.arrowSteps = 0;
  u.arrowX = u.x;
  u.arrowY = u.y;
  return true;
}

int FindArrowTarget(int unit, int range) {
  const Unit& u = UnitTable[unit];
  int best = GRID_W;
  int result = 0;
  for (int d = 0; d < 8; ++d) {
    int x = u.x, y = u.y;
    for (int j = 0; j < range; ++j) {
      // The line is held inside the interior, so near an edge it runs along
      // the edge rather than off the field.
      x += DirDX[d];
      y += DirDY[d];
      ClampToField(x, y);
      int other = CellAt(x, y).unit;
      if (other && AreEnemies(u, UnitTable[other]) && j < best) {
        best = j;
        result = ARROW_TARGET + d;
      }
    }
  }
  return result;
}

int FlyArrow(int archer, WarCues& cues) {
  Unit& a = UnitTable[archer];
  if (++a.arrowSteps > ARROW_RANGE) return EndArrow(a, WAR_GOES_ON);
  int d = (a.arrowDir - 1) & 7;
  int x = a.arrowX + DirDX[d];
  int y = a.arrowY + DirDY[d];
  if (x < 0 || x >= GRID_W || y < 0 || y >= GRID_H) return EndArrow(a, WAR_GOES_ON);
  a.arrowX = static_cast<uint8_t>(x);
  a.arrowY = static_cast<uint8_t>(y);
  const GridCell& cell = CellAt(x, y);
  if ((cell.cellFlags & CELL_WOODS) && GameRandom.Next() % 100 < WOODS_CATCH_CHANCE) return EndArrow(a, WAR_GOES_ON);
  // Arrows pass over friends and empty ground.
  if (cell.unit == 0 || !AreEnemies(a, UnitTable[cell.unit])) return WAR_GOES_ON;
  return EndArrow(a, Strike(archer, true, cues));
}
