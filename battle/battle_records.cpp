// The war's record and the helpers all battle code shares.
#include "battle/battle_records.h"

#include <algorithm>
#include <cstdlib>

#include "player/record.h"

War CurrentWar;

// Steps for d = 0..7 clockwise from north, with y growing southward: d = 2 (east) is (1, 0) and d
// = 4 (south) is (0, 1).
const int8_t DirDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int8_t DirDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

namespace {
// One-letter names keep the tables below laid out as readable 7 x 7 grids.
constexpr uint8_t _ = SLOT_NOBODY;
constexpr uint8_t L = SLOT_LEADER;
}  // namespace

// Formations 0..2 are fixed; 3..8 start empty and are derived at every war's set-up.
uint8_t FormationTable[FORMATION_COUNT][FORMATION_SIZE][FORMATION_SIZE] = {
    // 0: all-round
    {
        {_, _, _, 1, _, _, _},
        {_, 7, 29, 21, 9, 5, _},
        {14, 34, 27, _, 25, 31, 11},
        {2, 22, _, L, _, 23, 3},
        {12, 32, 26, _, 28, 33, 13},
        {_, 6, 10, 24, 30, 8, _},
        {_, _, _, 4, _, _, _},
    },
    // 1: facing north
    {
        {12, _, 2, 1, 3, _, 11},
        {32, 7, 27, 21, 25, 5, 31},
        {14, 22, 30, _, 29, 23, 13},
        {6, 26, _, L, _, 28, 8},
        {34, _, 10, 24, 9, _, 33},
        {_, _, _, 4, _, _, _},
        {_, _, _, _, _, _, _},
    },
    // 2: facing north-east
    {
        {_, 14, 10, 4, 12, 2, 1},
        {_, 30, 6, 24, 22, 21, 3},
        {_, 26, _, 32, _, 23, 11},
        {_, 34, _, L, 31, 25, 5},
        {_, _, 28, _, _, 7, 9},
        {_, 8, _, 33, 27, 29, 13},
        {_, _, _, _, _, _, _},
    },
};

void StepPoint(int& x, int& y, int code) {
  // Codes 0..7 mean no direction; code 13 gives d = 5 (south-west), moving x by -1 and y by +1.
  if (code < CODE_NORTH) return;
  int d = code & 7;
  x += DirDX[d];
  y += DirDY[d];
  ClampToField(x, y);
}

CellPoint UnitPosition(int index) { return {UnitTable[index].x, UnitTable[index].y}; }

bool IsGeneral(int index) {
  // Index 0 stands for nobody in cells and squads, so it is never a general.
  if (index == 0) return false;
  int type = UnitTable[index].type;
  return type == UT_KORVEL_GENERAL || type == UT_ENEMD_GENERAL;
}

void PlaceUnit(int x, int y, int index) {
  // A point outside the interior is clamped in first, so (0, 200) tries (2, 98); if that cell is
  // taken, the unit is neither placed nor counted.
  if (!InField(x, y)) ClampToField(x, y);
  GridCell& cell = CellAt(x, y);
  if (cell.unit != 0) return;
  Unit& u = UnitTable[index];
  // Live counts rise only for units actually put on the grid, matching the decrements in
  // RemoveUnit.
  if (u.flags & UF_KORVEL) {
    ++Battle.liveKorvel;
  } else {
    ++Battle.liveEnemd;
  }
  cell.unit = static_cast<uint16_t>(index);
  u.x = static_cast<uint8_t>(x);
  u.y = static_cast<uint8_t>(y);
}

void RemoveUnit(int index) {
  Unit& u = UnitTable[index];
  CellAt(u.x, u.y).unit = 0;
  UnlistUnit(index);
  // Mercenary losses come off the player's hired numbers: a Korvel soldier from soldiersLeft, any
  // other type from archersLeft.
  if (u.flags & UF_MERCENARY) {
    if (u.type == UT_KORVEL_SOLDIER) {
      --Player.soldiersLeft;
    } else {
      --Player.archersLeft;
    }
  }
  if (u.flags & UF_KORVEL) {
    --Battle.liveKorvel;
  } else {
    --Battle.liveEnemd;
  }
}

uint16_t* RankOf(Squad& squad, const Unit& u) {
  if (u.type == UT_KORVEL_SOLDIER || u.type == UT_ENEMD_SOLDIER) return squad.rank1;
  if (IsArcher(u)) return squad.rank2;
  return nullptr;
}

void UnlistUnit(int index) {
  const Unit& u = UnitTable[index];
  Squad& squad = SquadTable[u.squad];
  uint16_t* places = RankOf(squad, u);
  if (!places) {
    // A leader has no rank place; only the squad's own leader is cleared, and leader 0 is the
    // fallen mark the HUD reads.
    if (squad.leader == index) squad.leader = 0;
    return;
  }
  // Only the first place holding the index is cleared.
  for (int i = 0; i < SQUAD_RANK_PLACES; ++i) {
    if (places[i] == index) {
      places[i] = 0;
      return;
    }
  }
}

namespace {
void CompactRank(uint16_t* places) {
  // One pass only: [0, 5, 7] closes to [5, 7, 0], but [0, 0, 5] becomes [0, 5, 0] and needs
  // another call.
  for (int i = 1; i < SQUAD_RANK_PLACES; ++i) {
    if (places[i - 1] == 0) {
      places[i - 1] = places[i];
      places[i] = 0;
    }
  }
}
}  // namespace

void CompactSquad(int row) {
  CompactRank(SquadTable[row].rank1);
  CompactRank(SquadTable[row].rank2);
}

void SumKills() {
  // Totals are rebuilt from the per-kind tallies, so this must run again after any of them
  // changes.
  Battle.playerKills =
      static_cast<uint16_t>(Battle.playerKilledGenerals + Battle.playerKilledCaptains + Battle.playerKilledSoldiers);
  Battle.mercenaryKills =
      static_cast<uint16_t>(Battle.mercKilledGenerals + Battle.mercKilledCaptains + Battle.mercKilledSoldiers);
}

int SlotMember(const Squad& squad, int code) {
  if (code == SLOT_NOBODY) return 0;
  if (code == SLOT_LEADER) return squad.leader;
  // Codes 1..20 read rank1 and 21 upward read rank2: code 25 is rank2[4], while code 15 or code 35
  // falls past the 14 places and gives 0.
  if (code < SLOT_RANK2) {
    int p = code - SLOT_RANK1;
    return p < SQUAD_RANK_PLACES ? squad.rank1[p] : 0;
  }
  int p = code - SLOT_RANK2;
  return p < SQUAD_RANK_PLACES ? squad.rank2[p] : 0;
}
