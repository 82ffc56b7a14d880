/*
 * Checks one War's records against the rules listed in invariants.h and returns the first broken
 * rule as a line of text, or an empty string when all of them hold. It reads the War it is given,
 * not the global tables. A pass over the units checks hit points and marks the cells that moving
 * units head for. A pass over the grid then checks each named unit, counts both sides and tests
 * reservations, and each squad row is checked last. The watch carries unitCount from one call to
 * the next.
 */
#include "battle/invariants.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_records.h"

namespace {

// Formats up to five ints into 200 characters, cut short beyond that. Callers pass as many as
// their format uses, and the rest default to 0.
std::string Describe(const char* format, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c, d, e);
  return text;
}

const GridCell& Cell(const War& war, int x, int y) { return war.grid[GRID_W * y + x]; }

// The unit's own x, y must lie on the grid and that cell must name it back: unit 5 at (3, 4) needs
// grid[GRID_W * 4 + 3].unit == 5.
bool OnGrid(const War& war, int index) {
  const Unit& u = war.units[index];
  return u.x < GRID_W && u.y < GRID_H && Cell(war, u.x, u.y).unit == index;
}

std::string CheckRow(const War& war, int row) {
  const Squad& squad = war.squads[row];
  int side = -1;
  auto check = [&](int index, const char* place, int i, bool (*typeFits)(int)) -> std::string {
    if (index == 0) return {};
    // Unit indices run 1 .. unitCount - 1 and 0 marks an empty place, so an index at or past
    // unitCount is broken.
    if (index >= war.battle.unitCount) return Describe("squad %d names unit %d beyond unitCount (place %d)", row, index, i) + " in " + place;
    const Unit& u = war.units[index];
    if (!OnGrid(war, index)) return Describe("squad %d lists unit %d (place %d), which is not on the grid", row, index, i);
    if (u.squad != row) return Describe("squad %d lists unit %d whose squad field is %d", row, index, u.squad);
    if (!typeFits(u.type)) return Describe("squad %d lists unit %d of type %d in the wrong place %d", row, index, u.type, i);
    int s = (u.flags & UF_KORVEL) ? 1 : 0;
    if (side == -1) side = s;
    if (s != side) return Describe("squad %d lists units of both sides (unit %d)", row, index);
    return {};
  };
  std::string broken = check(squad.leader, "leader", 0, [](int t) {
    return t == UT_PLAYER || t == UT_KORVEL_GENERAL || t == UT_KORVEL_CAPTAIN || t == UT_ENEMD_GENERAL ||
           t == UT_ENEMD_CAPTAIN;
  });
  if (!broken.empty()) return broken;
  // Soldiers are checked in rank1 and archers in rank2, place by place, so a unit listed in both
  // ranks fails the type test in one of them.
  for (int i = 0; i < SQUAD_RANK_PLACES; ++i) {
    broken = check(squad.rank1[i], "rank1", i, [](int t) { return t == UT_KORVEL_SOLDIER || t == UT_ENEMD_SOLDIER; });
    if (!broken.empty()) return broken;
    broken = check(squad.rank2[i], "rank2", i, [](int t) { return t == UT_KORVEL_ARCHER || t == UT_ENEMD_ARCHER; });
    if (!broken.empty()) return broken;
  }
  return {};
}

}  // namespace

std::string CheckWarInvariants(const War& war, InvariantWatch& watch) {
  const BattleState& b = war.battle;
  if (b.unitCount < watch.lastUnitCount) {
    return Describe("unitCount went down from %d to %d", watch.lastUnitCount, b.unitCount);
  }
  // The watch moves on here, even when a later rule in this same call breaks.
  watch.lastUnitCount = b.unitCount;
  if (b.unitCount > UNIT_TABLE_SIZE) return Describe("unitCount %d is beyond the table", b.unitCount);

  // Cells some moving unit heads for, and the hit points, from one pass over the units.
  static uint8_t headedFor[GRID_CELLS];
  std::memset(headedFor, 0, sizeof headedFor);
  for (int i = 1; i < b.unitCount; ++i) {
    const Unit& u = war.units[i];
    if (u.hp > u.maxHp) return Describe("unit %d has %d hit points of at most %d", i, u.hp, u.maxHp);
    if (IsMoving(u)) {
      // The low three bits of a moving unit's action are its direction; a target off the grid goes
      // unmarked.
      int d = u.action & 7;
      int x = u.x + DirDX[d], y = u.y + DirDY[d];
      if (x >= 0 && x < GRID_W && y >= 0 && y < GRID_H) headedFor[GRID_W * y + x] = 1;
    }
  }

  static uint8_t named[UNIT_TABLE_SIZE];
  std::memset(named, 0, sizeof named);
  int korvel = 0, enemd = 0;
  for (int y = 0; y < GRID_H; ++y) {
    for (int x = 0; x < GRID_W; ++x) {
      const GridCell& cell = Cell(war, x, y);
      // Reservations are checked against the marks just made, so a reserved cell that no moving
      // unit points at is reported.
      if ((cell.cellFlags & CELL_RESERVED) && !headedFor[GRID_W * y + x]) {
        return Describe("cell (%d, %d) is reserved but no moving unit heads for it", x, y);
      }
      int index = cell.unit;
      if (index == 0) continue;
      if (!InField(x, y)) return Describe("cell (%d, %d) outside the interior names unit %d", x, y, index);
      if (index >= b.unitCount) return Describe("cell (%d, %d) names unit %d beyond unitCount", x, y, index);
      const Unit& u = war.units[index];
      if (u.x != x || u.y != y) {
        return Describe("cell (%d, %d) names unit %d, which stands at (%d, %d)", x, y, index, u.x, u.y);
      }
      if (named[index]) return Describe("unit %d is named by two cells, one of them (%d, %d)", index, x, y);
      named[index] = 1;
      ++((u.flags & UF_KORVEL) ? korvel : enemd);
    }
  }
  if (korvel != b.liveKorvel) return Describe("liveKorvel is %d but %d Korvel units stand on the grid", b.liveKorvel, korvel);
  if (enemd != b.liveEnemd) return Describe("liveEnemd is %d but %d Enemd units stand on the grid", b.liveEnemd, enemd);

  // A unit listed in two rows fails CheckRow's squad-field test in one of them, so only repeats
  // within a single rank are left to catch below.
  for (int row = 0; row < b.squadCount && row < SQUAD_TABLE_SIZE; ++row) {
    std::string broken = CheckRow(war, row);
    if (!broken.empty()) return broken;
    // Each unit listed once.
    const Squad& squad = war.squads[row];
    for (int i = 0; i < SQUAD_RANK_PLACES; ++i) {
      for (int j = i + 1; j < SQUAD_RANK_PLACES; ++j) {
        if (squad.rank1[i] && squad.rank1[i] == squad.rank1[j]) return Describe("squad %d lists unit %d twice", row, squad.rank1[i]);
        if (squad.rank2[i] && squad.rank2[i] == squad.rank2[j]) return Describe("squad %d lists unit %d twice", row, squad.rank2[i]);
      }
    }
  }

  return {};
}
