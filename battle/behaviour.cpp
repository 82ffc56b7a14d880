// The computer's side of the war. Each frame every squad leader looks round
// his 21 x 21 box and orders his squad (form up somewhere, fight freely, or
// nothing), then every idle soldier of the squad takes its own step, blow or
// shot. The same rules drive both armies; the player's mercenaries are an
// ordinary squad whose leader is the player.
#include "battle/behaviour.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "battle/battle_records.h"
#include "battle/combat.h"
#include "battle/movement.h"
#include "engine/random.h"

namespace {

// The box a leader, or a fleeing soldier, looks round; the boxes a soldier
// seeking a fight looks round, the near one first.
enum : int { LEADER_BOX = 21, SEEK_BOX = 23, FAR_BOX = 42 };
// Before this many frames of fighting only the first one to three squads
// (the player's and the two generals') act.
enum : int { OPENING_FRAMES = 20 };
// A general holds back early in the war and grows bolder late in it.
enum : int { GENERAL_EARLY = 100, GENERAL_CALM = 1000 };
// No nearest enemy yet.
enum : int { FAR_AWAY = 12000 };

int Rand100() { return GameRandom.Next() % 100; }

// The way a unit steps or strikes is the way it faces.
void FaceAction(Unit& u) {
  if (u.action >= ACTION_MOVE) SetFacing(u, u.action & 7);
}

void Regroup(int row) {
  const Unit& leader = UnitTable[SquadTable[row].leader];
  OrderSquad(row, leader.x, leader.y);
}

CellPoint LeaderCell(int row) { return UnitPosition(SquadTable[row].leader); }

// The quiet part of a leader's decision: fight, regroup, stand, or fall in
// beside the nearest friendly squad.
void CalmDecision(int row, bool general, bool superior) {
  const Unit& leader = UnitTable[SquadTable[row].leader];
  int r = Rand100();
  // A general keeps his squad together until late in the war, but the draw is still made.
  if (general && Battle.warClock < GENERAL_CALM) r = 50;
  if (superior) {
    CommandSquad(row, THINK_FIGHT);
  } else if (r >= 40) {
    if (Rand100() < 40) Regroup(row);
  } else if (r >= 20) {
    CommandSquad(row, THINK_FIGHT);
  } else {
    int t = NearestSquad(SquadTable[row].leader, false);
    if (t == -1) {
      CommandSquad(row, THINK_FIGHT);
      return;
    }
    CellPoint p = LeaderCell(t);
    int tx = p.x < leader.x ? p.x + GameRandom.Between(8, 12) : p.x - GameRandom.Between(8, 12);
    OrderSquad(row, tx, p.y);
  }
}

// Enemies are near in strength: move to a point beyond and beside the nearest
// friendly squad. False when the squad takes the calm decision instead.
bool AlertDecision(int row, bool general, int same, int other) {
  const Unit& leader = UnitTable[SquadTable[row].leader];
  if (Rand100() >= 90) return false;
  if (!(other > same || Rand100() < 70 || general)) return false;
  int t = NearestSquad(SquadTable[row].leader, false);
  if (t == -1) return false;
  CellPoint p = LeaderCell(t);
  int tx = p.x < leader.x ? p.x - GameRandom.Between(6, 8) : p.x + GameRandom.Between(6, 8);
  int ty;
  if (row % 3 == 1) ty = p.y < leader.y ? p.y - GameRandom.Between(5, 6) : p.y + GameRandom.Between(5, 6);
  else ty = p.y < leader.y ? p.y + GameRandom.Between(5, 6) : p.y - GameRandom.Between(5, 6);
  OrderSquad(row, tx, ty);
  return true;
}

// Who stands where, side by side: one bit per cell, a row of the field in
// two words. Leaders and idle soldiers look round their boxes hundreds of
// times a frame, and while the squads decide nobody changes cells, so the
// decisions read this instead of walking every cell of every box.
struct ScanIndex {
  bool active = false;
  uint64_t rows[2][GRID_H][2];  // [1 Korvel, 0 Enemd][y][columns 0..63, 64..119]
};
ScanIndex Occupancy;

int SideOf(const Unit& u) { return (u.flags & UF_KORVEL) ? 1 : 0; }

void BuildScanIndex() {
  std::memset(Occupancy.rows, 0, sizeof Occupancy.rows);
  // Every unit on the grid stands in the cell that names it, so its own
  // cell tells whether it is still there.
  for (int i = 1; i < Battle.unitCount; ++i) {
    const Unit& u = UnitTable[i];
    if (u.x >= GRID_W || u.y >= GRID_H || CellAt(u.x, u.y).unit != i) continue;
    Occupancy.rows[SideOf(u)][u.y][u.x >> 6] |= uint64_t{1} << (u.x & 63);
  }
}

// The bits of columns first .. last (inclusive) that fall into word w.
uint64_t ColumnMask(int w, int first, int last) {
  int lo = first > 64 * w ? first : 64 * w;
  int hi = last < 64 * w + 63 ? last : 64 * w + 63;
  if (lo > hi) return 0;
  int n = hi - lo + 1;
  uint64_t bits = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
  return bits << (lo - 64 * w);
}

// The marked cells of rows y0 .. y1 under the column masks, for both sides at
// once. This count is the inner loop of every look round.
struct BoxCount {
  int own = 0;
  int other = 0;
};
using RowWords = uint64_t[2];

[[gnu::always_inline]] inline BoxCount CountBoxRows(const RowWords* own, const RowWords* other, int y0, int y1,
                                                    uint64_t m0, uint64_t m1) {
  BoxCount n;
  for (int y = y0; y <= y1; ++y) {
    n.own += std::popcount(own[y][0] & m0) + std::popcount(own[y][1] & m1);
    n.other += std::popcount(other[y][0] & m0) + std::popcount(other[y][1] & m1);
  }
  return n;
}

BoxCount CountBoxPortable(const RowWords* own, const RowWords* other, int y0, int y1, uint64_t m0, uint64_t m1) {
  return CountBoxRows(own, other, y0, y1, m0, m1);
}

using BoxCounter = BoxCount (*)(const RowWords*, const RowWords*, int, int, uint64_t, uint64_t);

#if defined(__x86_64__) || defined(__i386__)
// The same count with the processor's own bit-count instruction. Debian's
// baseline x86-64 has none, so it is used only where the processor says it
// has it; without, the compiler's bit-twiddling count above does the work.
[[gnu::target("popcnt")]] BoxCount CountBoxPopcnt(const RowWords* own, const RowWords* other, int y0, int y1,
                                                  uint64_t m0, uint64_t m1) {
  return CountBoxRows(own, other, y0, y1, m0, m1);
}

bool ProcessorCounts() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
}
BoxCounter boxCounter = ProcessorCounts() ? CountBoxPopcnt : CountBoxPortable;
#else
bool ProcessorCounts() { return false; }
BoxCounter boxCounter = CountBoxPortable;
#endif

BoxCount CountBox(const RowWords* own, const RowWords* other, int y0, int y1, uint64_t m0, uint64_t m1) {
  return boxCounter(own, other, y0, y1, m0, m1);
}

// The westernmost marked column of first .. last in the row, or -1.
int FirstInRow(const uint64_t* row, int first, int last) {
  if (first > last) return -1;
  if (uint64_t m = row[0] & ColumnMask(0, first, last)) return std::countr_zero(m);
  if (uint64_t m = row[1] & ColumnMask(1, first, last)) return 64 + std::countr_zero(m);
  return -1;
}

bool Marked(const uint64_t* row, int x) { return (row[x >> 6] >> (x & 63)) & 1; }

// The nearest marked cell of the box to (ux, uy), found ring by ring
// outward; within a ring the cells come in the order a walk of the box row by
// row would meet them. False when the box holds none.
bool NearestMarked(const uint64_t (*rows)[2], int ux, int uy, int x0, int x1, int y0, int y1, CellPoint* found) {
  auto at = [found](int x, int y) {
    *found = {x, y};
    return true;
  };
  const int reach = GRID_W + GRID_H;
  for (int d = 1; d <= reach; ++d) {
    const int left = ux - d >= x0 ? ux - d : x0, right = ux + d <= x1 ? ux + d : x1;
    if (uy - d >= y0) {
      int x = FirstInRow(rows[uy - d], left, right);
      if (x >= 0) return at(x, uy - d);
    }
    const int top = uy - d + 1 > y0 ? uy - d + 1 : y0, bottom = uy + d - 1 < y1 ? uy + d - 1 : y1;
    for (int y = top; y <= bottom; ++y) {
      if (ux - d >= x0 && Marked(rows[y], ux - d)) return at(ux - d, y);
      if (ux + d <= x1 && Marked(rows[y], ux + d)) return at(ux + d, y);
    }
    if (uy + d <= y1) {
      int x = FirstInRow(rows[uy + d], left, right);
      if (x >= 0) return at(x, uy + d);
    }
  }
  return false;
}

// ScanBox on the index: the same counts and the same nearest enemy.
ScanResult ScanIndexed(const Unit& u, int x0, int w, int y0, int h) {
  ScanResult seen;
  if (w <= 0 || h <= 0) return seen;
  const int x1 = x0 + w - 1, y1 = y0 + h - 1;
  const int own = SideOf(u);
  const uint64_t m0 = ColumnMask(0, x0, x1), m1 = ColumnMask(1, x0, x1);
  const BoxCount counted = CountBox(Occupancy.rows[own], Occupancy.rows[1 - own], y0, y1, m0, m1);
  seen.friends = counted.own;
  seen.enemies = counted.other;
  CellPoint n;
  if (seen.enemies != 0 && NearestMarked(Occupancy.rows[1 - own], u.x, u.y, x0, x1, y0, y1, &n)) {
    seen.nearest = CellAt(n.x, n.y).unit;
  }
  return seen;
}

}  // namespace

bool UseProcessorBitCount(bool on) {
  bool use = on && ProcessorCounts();
#if defined(__x86_64__) || defined(__i386__)
  boxCounter = use ? CountBoxPopcnt : CountBoxPortable;
#endif
  return use;
}

void UseScanIndex(bool on) {
  if (on) BuildScanIndex();
  Occupancy.active = on;
}

void RunSquadAI() {
  int n = Battle.squadCount;
  if (Battle.warClock < OPENING_FRAMES) n = GameRandom.Between(1, 3);
  // A hand-made field may hold fewer squads than the opening draw names.
  if (n > Battle.squadCount) n = Battle.squadCount;
  UseScanIndex(true);
  for (int row = 0; row < n; ++row) SquadAI(row);
  UseScanIndex(false);
}

void SquadAI(int row) {
  Squad& squad = SquadTable[row];
  int leaderIndex = squad.leader;
  // A squad that has lost its leader fights on as single soldiers.
  if (leaderIndex == 0) {
    CommandSquad(row, THINK_ALONE);
    return;
  }
  const Unit& leader = UnitTable[leaderIndex];
  ScanResult seen = ScanBox(leaderIndex, LEADER_BOX, LEADER_BOX);
  int same = seen.friends, other = seen.enemies;
  bool korvel = (leader.flags & UF_KORVEL) != 0;
  bool superior = korvel ? Battle.liveKorvel >= 2 * Battle.liveEnemd : Battle.liveEnemd >= 2 * Battle.liveKorvel;
  bool general = IsGeneral(leaderIndex);

  // A captain with no enemy round him marches on the nearest enemy squad
  // now and then (always when his side is twice as strong), else regroups.
  if (other == 0 && !general) {
    int r = Rand100();
    if (superior || r < 32) {
      int t = NearestSquad(leaderIndex, true);
      if (t != -1) {
        CellPoint p = LeaderCell(t);
        OrderSquad(row, p.x, p.y);
        return;
      }
    }
    Regroup(row);
    return;
  }

  int threshold = 0;
  if (general) {
    if (Battle.warClock > GENERAL_CALM) {
      threshold = same / 3;
    } else if (Battle.warClock < GENERAL_EARLY) {
      if (Rand100() < 40) Regroup(row);
      return;
    }
  } else {
    threshold = same / 2;
  }

  if (squad.holdTimer != 0) {
    --squad.holdTimer;
    CommandSquad(row, THINK_FIGHT);
    return;
  }
  // Now and then a squad that is not pressed lets its members loose for a
  // while (from the next frame on).
  if (leaderIndex != 1 && other < threshold && GameRandom.Next() % 1000 < 5) {
    squad.holdTimer = static_cast<uint16_t>(GameRandom.Between(20, 60));
  }
  if (other >= threshold && AlertDecision(row, general, same, other)) return;
  CalmDecision(row, general, superior);
}

void CommandSquad(int row, int mode) {
  const Squad& squad = SquadTable[row];
  for (int p = 0; p < SQUAD_RANK_PLACES; ++p) {
    if (squad.rank1[p]) UnitThink(squad.rank1[p], mode);
  }
  // The player is never commanded.
  if (squad.leader && squad.leader != 1) UnitThink(squad.leader, mode);
  for (int p = 0; p < SQUAD_RANK_PLACES; ++p) {
    if (squad.rank2[p]) UnitThink(squad.rank2[p], mode);
  }
}

void OrderSquad(int row, int x, int y) {
  if (SquadTable[row].leader == 1) {
    x = PlayerUnit.x;
    y = PlayerUnit.y;
  }
  AssignSlots(row, x, y);
  CommandSquad(row, THINK_FORM_UP);
}

void UnitThink(int index, int mode) {
  if (index == 0) return;
  Unit& u = UnitTable[index];
  if (IsIdle(u) && UnitPose(u) == POSE_NONE) {
    if (mode == THINK_ALONE) {
      int r = Rand100();
      if (r < 80) VariantBehaviour(index);
      else Engage(index, r >= 90);
    } else if (mode == THINK_FIGHT) {
      Engage(index, true);
    } else {
      Approach(index, u.slotX, u.slotY);
    }
  }
  // Whatever it was doing, a soldier in the middle of a step or a blow turns
  // to face it: one shoved aside, bounced back or still walking looks where
  // it goes.
  FaceAction(u);
}

void VariantBehaviour(int unit) {
  Unit& u = UnitTable[unit];
  if (Rand100() < 30) return;
  if (u.variant == 1) {
    // The bold: fight, else head for the nearest enemy squad.
    Engage(unit, true);
    if (IsIdle(u)) {
      int t = NearestSquad(unit, true);
      if (t != -1) {
        CellPoint p = LeaderCell(t);
        Approach(unit, p.x, p.y);
      }
    }
    return;
  }
  if (u.variant == 0) {
    // The steady: strike what stands next to it, else behave as the wary.
    Engage(unit, false);
    if (!IsIdle(u)) return;
  }
  // The wary: back away from the nearest enemy, else wander.
  ScanResult seen = ScanBox(unit, LEADER_BOX, LEADER_BOX);
  if (seen.nearest) {
    const Unit& n = UnitTable[seen.nearest];
    BeginAction(unit, DirectionTo(n.x, n.y, u.x, u.y));
  }
  if (IsIdle(u)) BeginAction(unit, ACTION_MOVE + GameRandom.Next() % 8);
}

void Engage(int unit, bool seek) {
  Unit& u = UnitTable[unit];
  for (int d = 0; d < 8; ++d) {
    if (ProbeStep(unit, ACTION_MOVE + d) == PROBE_ENEMY) {
      BeginAction(unit, ACTION_MOVE + d);
      return;
    }
  }
  if (TryShoot(unit)) return;
  if (!seek) {
    u.action = ACTION_IDLE;
    return;
  }
  // A swordsman goes for an enemy on 42 % of the calls, an archer on 17 %.
  int r = Rand100();
  if (r < 58 || (IsArcher(u) && r < 83)) {
    u.action = ACTION_IDLE;
    return;
  }
  ScanResult seen = ScanBox(unit, SEEK_BOX, SEEK_BOX);
  if (!seen.nearest) seen = ScanBox(unit, FAR_BOX, FAR_BOX);
  if (!seen.nearest) {
    u.action = ACTION_IDLE;
    return;
  }
  const Unit& n = UnitTable[seen.nearest];
  Approach(unit, n.x, n.y);
}

void Approach(int unit, int tx, int ty) {
  Unit& u = UnitTable[unit];
  u.action = ACTION_IDLE;
  int c = DirectionTo(u.x, u.y, tx, ty);
  if (c != CODE_NONE) {
    // Try the straight way, then the two half-turns to either side, and on
    // one call in five the quarter-turns too; an empty or enemy cell will do.
    int d = c - ACTION_MOVE;
    const int candidates[5] = {c, ACTION_MOVE + ((d + 1) & 7), ACTION_MOVE + ((d + 7) & 7),
                               ACTION_MOVE + ((d + 2) & 7), ACTION_MOVE + ((d + 6) & 7)};
    int tried = Rand100() < 20 ? 5 : 3;
    for (int i = 0; i < tried; ++i) {
      int probe = ProbeStep(unit, candidates[i]);
      if (probe == PROBE_EMPTY || probe == PROBE_ENEMY) {
        c = candidates[i];
        break;
      }
    }
    // Turning right round takes a moment: a soldier facing away from where
    // it must go usually stands this frame out.
    if (UnitFacing(u) == Opposite(c - ACTION_MOVE) && Rand100() < 90) return;
    BeginAction(unit, c);
  }
  if (u.action == ACTION_IDLE) Engage(unit, false);
}

int NearestSquad(int unit, bool otherSide) {
  const Unit& u = UnitTable[unit];
  int best = FAR_AWAY;
  int result = -1;
  for (int i = 0; i < Battle.squadCount; ++i) {
    int leader = SquadTable[i].leader;
    if (i == u.squad || leader == 0) continue;
    const Unit& l = UnitTable[leader];
    if (AreEnemies(u, l) != otherSide) continue;
    int d = ChebyshevDistance(u.x, u.y, l.x, l.y);
    if (d < best) {
      best = d;
      result = i;
    }
  }
  return result;
}

void ClampSpan(int* start, int* length, int lo, int end) {
  if (*start < lo) {
    *length -= lo - *start;
    *start = lo;
  }
  if (*start >= end) {
    *start = end - 1;
    *length = 1;
  } else if (*start + *length > end) {
    *length = end - *start;
  }
}

ScanResult ScanBox(int unit, int w, int h) {
  const Unit& u = UnitTable[unit];
  int x0 = u.x - w / 2, y0 = u.y - h / 2;
  ClampSpan(&x0, &w, 0, GRID_W);
  ClampSpan(&y0, &h, 0, GRID_H);
  if (Occupancy.active) return ScanIndexed(u, x0, w, y0, h);
  ScanResult seen;
  int best = FAR_AWAY;
  const uint8_t side = u.flags & UF_KORVEL;
  for (int y = y0; y < y0 + h; ++y) {
    const GridCell* row = &BattleGrid[GRID_W * y];
    for (int x = x0; x < x0 + w; ++x) {
      int other = row[x].unit;
      if (!other) continue;
      const Unit& o = UnitTable[other];
      if ((o.flags & UF_KORVEL) == side) {
        ++seen.friends;
        continue;
      }
      ++seen.enemies;
      int d = ChebyshevDistance(u.x, u.y, o.x, o.y);
      if (d < best) {
        best = d;
        seen.nearest = other;
      }
    }
  }
  return seen;
}
