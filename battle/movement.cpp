// Cell-to-cell movement: a move takes four frames and reserves its target
// cell from the first; friends may swap places or push an idle friend out of
// the way; a move blocked for too long is given up. Squads keep formation by
// giving every member a cell around the leader. Nothing here decides or
// fights: combat and behaviour stand on top of these steps.
#include "battle/movement.h"

#include "battle/battle_records.h"

namespace {

// The cell one step from the unit in direction d (not clamped).
CellPoint Neighbour(const Unit& u, int d) { return {u.x + DirDX[d], u.y + DirDY[d]}; }

void StartMove(Unit& u, int d, CellPoint target) {
  CellAt(target.x, target.y).cellFlags |= CELL_RESERVED;
  u.action = static_cast<int8_t>(ACTION_MOVE + d);
  u.step = 0;
  u.actionAge = 0;
}

void StartAttack(Unit& u, int d) {
  u.action = static_cast<int8_t>(ACTION_ATTACK + d);
  u.step = 0;
  u.actionAge = 0;
}

}  // namespace

int ProbeStep(int unit, int code) {
  if (code < CODE_NORTH) return PROBE_BLOCKED;
  const Unit& u = UnitTable[unit];
  CellPoint t = Neighbour(u, code & 7);
  if (!InField(t.x, t.y)) return PROBE_BLOCKED;
  const GridCell& cell = CellAt(t.x, t.y);
  if (cell.cellFlags & CELL_RESERVED) return PROBE_RESERVED;
  if (cell.unit == 0) return PROBE_EMPTY;
  return AreEnemies(u, UnitTable[cell.unit]) ? PROBE_ENEMY : PROBE_FRIEND;
}

void BeginAction(int unit, int code) {
  Unit& u = UnitTable[unit];
  int d = code & 7;
  CellPoint t = Neighbour(u, d);
  switch (ProbeStep(unit, code)) {
    case PROBE_BLOCKED:
      u.action = ACTION_IDLE;
      return;
    case PROBE_EMPTY:
      StartMove(u, d, t);
      return;
    case PROBE_RESERVED: {
      int other = CellAt(t.x, t.y).unit;
      if (other != 0 && AreEnemies(u, UnitTable[other])) {
        StartAttack(u, d);
      } else {
        u.action = ACTION_IDLE;
      }
      return;
    }
    case PROBE_FRIEND: {
      Unit& v = UnitTable[CellAt(t.x, t.y).unit];
      if (IsMoving(v) && v.step < 2) {
        // It is leaving: follow it into its cell.
        StartMove(u, d, t);
      } else if ((v.flags & UF_PLAYER) || v.action >= ACTION_MOVE || UnitPose(v) != POSE_NONE ||
                 (CellAt(u.x, u.y).cellFlags & CELL_RESERVED)) {
        u.action = ACTION_IDLE;
      } else {
        // Push the idle friend: it walks into this cell while this unit walks
        // into its own; CrossCell swaps them.
        CellAt(u.x, u.y).cellFlags |= CELL_RESERVED;
        v.actionAge = 0;
        v.action = static_cast<int8_t>(ACTION_MOVE + Opposite(d));
        v.step = 0;
        StartMove(u, d, t);
      }
      return;
    }
    case PROBE_ENEMY:
      StartAttack(u, d);
      return;
  }
}

int CrossCell(int unit) {
  Unit& u = UnitTable[unit];
  int d = u.action & 7;
  CellPoint t = Neighbour(u, d);
  GridCell& target = CellAt(t.x, t.y);
  GridCell& old = CellAt(u.x, u.y);
  // A unit removed after dying may still finish its move; it never returns to
  // the grid, and the cell it left may meanwhile hold someone else.
  const bool onGrid = old.unit == unit;
  if (target.unit == 0) {
    target.unit = onGrid ? static_cast<uint16_t>(unit) : 0;
    if (onGrid) old.unit = 0;
    target.cellFlags &= ~CELL_RESERVED;
    u.x = static_cast<uint8_t>(t.x);
    u.y = static_cast<uint8_t>(t.y);
    return 1;
  }
  Unit& v = UnitTable[target.unit];
  if (AreEnemies(u, v)) return 0;
  if (onGrid && v.step == u.step && ((v.action + 4) & 7) == d) {
    const int vIndex = target.unit;
    target.unit = static_cast<uint16_t>(unit);
    old.unit = static_cast<uint16_t>(vIndex);
    target.cellFlags &= ~CELL_RESERVED;
    old.cellFlags &= ~CELL_RESERVED;
    v.x = u.x;
    v.y = u.y;
    u.x = static_cast<uint8_t>(t.x);
    u.y = static_cast<uint8_t>(t.y);
    ++v.step;
    return 1;
  }
  if (u.actionAge >= 8) {
    u.actionAge = 0;
    u.action = static_cast<int8_t>(ACTION_MOVE + Opposite(d));
    target.cellFlags &= ~CELL_RESERVED;
    return 1;
  }
  return 0;
}

void AssignSlots(int row, int cx, int cy) {
  const Squad& squad = SquadTable[row];
  if (squad.formation >= FORMATION_COUNT) return;
  const auto& table = FormationTable[squad.formation];
  for (int r = 0; r < FORMATION_SIZE; ++r) {
    for (int c = 0; c < FORMATION_SIZE; ++c) {
      int code = table[r][c];
      if (code == SLOT_NOBODY) continue;
      int member = SlotMember(squad, code);
      if (member == 0) continue;
      int x = cx + c - 3, y = cy + r - 3;
      ClampToField(x, y);
      UnitTable[member].slotX = static_cast<uint8_t>(x);
      UnitTable[member].slotY = static_cast<uint8_t>(y);
    }
  }
}

void SetFormation(int row, int formation) {
  Squad& squad = SquadTable[row];
  if (squad.leader == 0 || formation < 0 || formation >= FORMATION_COUNT || formation == squad.formation) return;
  squad.formation = static_cast<uint8_t>(formation);
  const Unit& leader = UnitTable[squad.leader];
  AssignSlots(row, leader.x, leader.y);
}
