// Setting up a war: the battlefield's ground and woods from two random height
// maps, the rotated formations, and both armies placed zone by zone.
#include "battle/war_setup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "battle/units.h"
#include "engine/random.h"
#include "player/record.h"
#include "services/errors.h"

// Column, row, width, height in zones.
const PlacementArea PlacementAreas[2][4] = {
    // north-south: Korvel south, Enemd north, each flank behind the other army
    {{1, 5, 10, 4}, {1, 1, 10, 4}, {0, 0, 12, 1}, {0, 9, 12, 1}},
    // west-east: Korvel west, Enemd east
    {{1, 1, 5, 8}, {6, 1, 5, 8}, {11, 0, 1, 10}, {0, 0, 1, 10}},
};

int StartWar() {
  if (Player.warCount != MAX_WAR_COUNT) ++Player.warCount;

  std::memset(&Battle, 0, sizeof Battle);
  Battle.unitCount = 2;
  Battle.squadCount = 0;
  Battle.liveKorvel = 0;
  Battle.liveEnemd = 0;
  Battle.formationShown = -1;

  RefreshUnit(&PlayerUnit);
  SetFacing(PlayerUnit, 0);

  std::memset(&UnitTable[0], 0, sizeof(Unit));
  std::memset(&UnitTable[2], 0, sizeof(Unit) * (UNIT_TABLE_SIZE - 2));

  ResetMercenaries();
  ClearSquadTable();
  BuildFormations();
  if (GenerateTerrain() != 0) return -1;
  BuildArmies();

  Battle.cameraX = PlayerUnit.x;
  Battle.cameraY = PlayerUnit.y;
  return 0;
}

int MakeWar(const PlayerRecord& record, uint32_t seed) {
  Player = record;
  ResetMercenaries();
  ResumePlayerUnit();
  GameRandom.SeedWith(seed);
  if (StartWar() != 0) return -1;
  Battle.phase = PH_FIGHT;
  Battle.hudOn = 1;
  return 0;
}

// ---------------------------------------------------------------------------
// Terrain

void RaiseRect(uint8_t* heights, int x, int y, int w, int h, int delta, bool solid) {
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (w <= 0 || h <= 0 || x >= GRID_W || y >= GRID_H) return;
  if (x + w > GRID_W) w = GRID_W - x;
  if (y + h > GRID_H) h = GRID_H - y;
  for (int row = y; row < y + h; ++row) {
    uint8_t* line = heights + GRID_W * row;
    for (int col = x; col < x + w; ++col) {
      if (solid || GameRandom.Below(100) < 60) {
        line[col] = static_cast<uint8_t>(std::clamp(line[col] + delta, 0, 255));
      }
    }
  }
}

void RaiseRects(uint8_t* heights, int count, int delta, int solidChance) {
  for (int i = 0; i < count; ++i) {
    int w = GameRandom.Between(2, GRID_W / 6);
    int h = GameRandom.Between(2, GRID_H / 6);
    int x = GameRandom.Between(0, GRID_W + w) - w;
    int y = GameRandom.Between(0, GRID_H + h) - h;
    bool solid = GameRandom.Below(100) < solidChance;
    RaiseRect(heights, x, y, w, h, delta, solid);
  }
}

void PaintCell(int x, int y, int height, int low, int base) {
  int tile = base + 2 * (y % 2) + (x % 2);
  int shade = std::min(height - low, 10);
  CellAt(x, y).terrain = static_cast<uint8_t>((tile & 0x0F) | ((shade & 0x0F) << 4));
}

int GenerateTerrain() {
  std::memset(BattleGrid, 0, sizeof BattleGrid);
  auto* heights = new (std::nothrow) uint8_t[GRID_CELLS];
  if (!heights) {
    NoteOutOfMemory();
    return -1;
  }
  std::memset(heights, 0, GRID_CELLS);

  // The ground: broad rises with a few dips, mostly solid.
  for (int i = 0; i < 100; ++i) {
    RaiseRects(heights, GameRandom.Between(13, 17), +1, 55);
    RaiseRects(heights, GameRandom.Between(3, 4), -1, 30);
  }
  for (int i = 0; i < GRID_CELLS; ++i) heights[i] = std::min<uint8_t>(heights[i], 8);
  for (int y = 0; y < GRID_H; ++y) {
    for (int x = 0; x < GRID_W; ++x) {
      int h = heights[GRID_W * y + x];
      if (h <= 3) {
        PaintCell(x, y, h, 0, 0);
      } else {
        PaintCell(x, y, h, 4, 4);
      }
    }
  }

  // The woods: a second, independent map of ragged patches.
  std::memset(heights, 0, GRID_CELLS);
  for (int i = 0; i < 80; ++i) {
    RaiseRects(heights, GameRandom.Between(12, 15), +1, 0);
    RaiseRects(heights, GameRandom.Between(4, 5), -1, 0);
  }
  for (int i = 0; i < GRID_CELLS; ++i) {
    heights[i] = std::min<uint8_t>(heights[i], 9);
    if (heights[i] >= 4) BattleGrid[i].cellFlags |= CELL_WOODS;
  }

  delete[] heights;
  return 0;
}

// ---------------------------------------------------------------------------
// Formations

void BuildFormations() {
  auto& F = FormationTable;
  for (int r = 0; r < FORMATION_SIZE; ++r) {
    for (int c = 0; c < FORMATION_SIZE; ++c) {
      F[3][c][6 - r] = F[1][r][c];  // east: north turned a quarter clockwise
      F[5][6 - r][c] = F[1][r][c];  // south: north flipped top to bottom
      F[4][6 - r][c] = F[2][r][c];  // south-east: north-east flipped top to bottom
      F[8][r][6 - c] = F[2][r][c];  // north-west: north-east mirrored
    }
  }
  for (int r = 0; r < FORMATION_SIZE; ++r) {
    for (int c = 0; c < FORMATION_SIZE; ++c) {
      F[7][r][6 - c] = F[3][r][c];  // west: east mirrored
      F[6][r][6 - c] = F[4][r][c];  // south-west: south-east mirrored
    }
  }
}

// ---------------------------------------------------------------------------
// Armies

namespace {

bool ZoneFree(int zx, int zy) { return ZoneMap[ZONE_COLUMNS * zy + zx] == 0; }

CellPoint TakeZone(int zx, int zy) {
  ZoneMap[ZONE_COLUMNS * zy + zx] = 1;
  return {ZONE_CELLS * zx + ZONE_CELLS / 2, ZONE_CELLS * zy + ZONE_CELLS / 2};
}

// The first free zone of a rectangle of zones in reading order, or false.
bool FirstFree(int column, int row, int width, int height, int& zx, int& zy) {
  for (int y = std::max(row, 0); y < std::min(row + height, static_cast<int>(ZONE_ROWS)); ++y) {
    for (int x = std::max(column, 0); x < std::min(column + width, static_cast<int>(ZONE_COLUMNS)); ++x) {
      if (ZoneFree(x, y)) {
        zx = x;
        zy = y;
        return true;
      }
    }
  }
  return false;
}

// The rule counts of the Enemd captains for later wars.
int EnemdCaptainRule(int t, int k) {
  if (t <= 10) return GameRandom.Between(4, 5);
  if (t <= 20) return GameRandom.Between(5, 6);
  if (t <= 39) return GameRandom.Between(5, k);
  if (t <= 60) return GameRandom.Between(6, 11);
  if (t <= 79) return GameRandom.Between(k, 11);
  return 16;
}

}  // namespace

// Draws a zone of the area until a free one comes up. So that the search
// always ends, the drawing stops when the drawn rectangle has no free zone
// left or after many draws; the squad then takes the first free zone of the
// area, else of the half of the field the area lies in, else of the field.
CellPoint PickZone(const PlacementArea& area, bool inner) {
  int loX, hiX, loY, hiY;
  if (inner) {
    loX = area.column + 2;
    hiX = area.column + area.width - 3;
    loY = area.row + 2;
    hiY = area.row + area.height - 3;
  } else {
    loX = area.column;
    hiX = area.column + area.width - 1;
    loY = area.row;
    hiY = area.row + area.height - 1;
  }
  int fx, fy;
  int spanX0 = std::min(loX, hiX), spanY0 = std::min(loY, hiY);
  if (FirstFree(spanX0, spanY0, std::abs(hiX - loX) + 1, std::abs(hiY - loY) + 1, fx, fy)) {
    for (int tries = 0; tries < 100000; ++tries) {
      int zx = GameRandom.Between(loX, hiX);
      int zy = GameRandom.Between(loY, hiY);
      if (zx >= 0 && zx < ZONE_COLUMNS && zy >= 0 && zy < ZONE_ROWS && ZoneFree(zx, zy)) return TakeZone(zx, zy);
    }
  }
  if (FirstFree(area.column, area.row, area.width, area.height, fx, fy)) return TakeZone(fx, fy);
  // The half of the field the area lies in.
  int cx2 = 2 * area.column + area.width;  // twice the area's centre, in zones
  int cy2 = 2 * area.row + area.height;
  bool found;
  if (WarLayout == LAYOUT_NORTH_SOUTH) {
    found = cy2 < ZONE_ROWS ? FirstFree(0, 0, ZONE_COLUMNS, ZONE_ROWS / 2, fx, fy)
                            : FirstFree(0, ZONE_ROWS / 2, ZONE_COLUMNS, ZONE_ROWS / 2, fx, fy);
  } else {
    found = cx2 < ZONE_COLUMNS ? FirstFree(0, 0, ZONE_COLUMNS / 2, ZONE_ROWS, fx, fy)
                               : FirstFree(ZONE_COLUMNS / 2, 0, ZONE_COLUMNS / 2, ZONE_ROWS, fx, fy);
  }
  if (found || FirstFree(0, 0, ZONE_COLUMNS, ZONE_ROWS, fx, fy)) return TakeZone(fx, fy);
  // 120 zones and at most 24 squads: never reached.
  return {ZONE_CELLS * area.column + ZONE_CELLS / 2, ZONE_CELLS * area.row + ZONE_CELLS / 2};
}

void CreateSquad(int cx, int cy, int squadType, int formation, int firstCount, int secondCount) {
  if (Battle.squadCount >= SQUAD_TABLE_SIZE) return;
  bool korvel = squadType == UT_PLAYER || squadType == UT_KORVEL_GENERAL || squadType == UT_KORVEL_CAPTAIN;
  int firstType = korvel ? UT_KORVEL_SOLDIER : UT_ENEMD_SOLDIER;
  int secondType = korvel ? UT_KORVEL_ARCHER : UT_ENEMD_ARCHER;
  int x0 = std::max(cx - 3, 1);
  int y0 = std::max(cy - 3, 1);
  if (x0 >= 117 || y0 >= 97) return;

  int s = Battle.squadCount;
  Squad& squad = SquadTable[s];
  for (int r = 0; r < FORMATION_SIZE; ++r) {
    for (int c = 0; c < FORMATION_SIZE; ++c) {
      if (Battle.unitCount >= UNIT_TABLE_SIZE) goto done;
      int x = x0 + c, y = y0 + r;
      int code = FormationTable[formation][r][c];
      if (code == SLOT_NOBODY) continue;
      int index = Battle.unitCount;
      if (code == SLOT_LEADER) {
        if (squadType == UT_PLAYER) {
          squad.leader = 1;
          PlayerUnit.squad = static_cast<uint8_t>(s);
          PlaceUnit(x, y, 1);
        } else {
          squad.leader = static_cast<uint16_t>(index);
          MakeUnit(squadType, &UnitTable[index]);
          UnitTable[index].squad = static_cast<uint8_t>(s);
          PlaceUnit(x, y, index);
          ++Battle.unitCount;
        }
        continue;
      }
      bool first = code < SLOT_RANK2;
      int p = first ? code - SLOT_RANK1 : code - SLOT_RANK2;
      if (p >= (first ? firstCount : secondCount)) continue;
      Unit& u = UnitTable[index];
      MakeUnit(first ? firstType : secondType, &u);
      (first ? squad.rank1 : squad.rank2)[p] = static_cast<uint16_t>(index);
      if (squadType == UT_PLAYER) {
        u.flags |= UF_MERCENARY;
        u.picture = first ? 1 : 2;
      } else if (squadType == UT_KORVEL_GENERAL || squadType == UT_ENEMD_GENERAL) {
        u.maxHp = static_cast<uint8_t>(std::min(u.maxHp + GameRandom.Between(5, 10), 255));
        u.hp = u.maxHp;
      }
      u.squad = static_cast<uint8_t>(s);
      PlaceUnit(x, y, index);
      ++Battle.unitCount;
    }
  }
done:
  squad.formation = static_cast<uint8_t>(formation);
  Battle.squadCount = static_cast<uint8_t>(s + 1);
}

namespace {

// The formation of a captain's squad that faces Korvel's side of the field:
// Enemd's main body, and Korvel's flank squads behind Enemd's lines. Three
// in four face it (south: formations 4 to 6; west: formation 7), one in four
// stand all-round.
int FormationFacingKorvelSide(bool northSouth) {
  int f;
  if (northSouth) {
    f = GameRandom.Between(4, 7);
    if (f == 7) f = 0;
  } else {
    f = GameRandom.Between(0, 3);
    if (f >= 1) f = 7;
  }
  return f;
}

}  // namespace

int BuildArmies() {
  std::memset(ZoneMap, 0, sizeof ZoneMap);
  WarLayout = GameRandom.Below(100) < 60 ? LAYOUT_NORTH_SOUTH : LAYOUT_WEST_EAST;
  const PlacementArea* areas = PlacementAreas[WarLayout];
  const bool northSouth = WarLayout == LAYOUT_NORTH_SOUTH;
  const int t = Player.territory;

  int escort = 10, enemdMax = 8;
  if (t >= 96) {
    escort = 14;
    enemdMax = 12;
  } else if (t >= 90) {
    escort = 12;
    enemdMax = 10;
  }
  if (Player.level >= 12) enemdMax = 14;

  CellPoint p = PickZone(areas[AREA_KORVEL], false);
  CreateSquad(p.x, p.y, UT_PLAYER, 0, Player.soldiersHired, Player.archersHired);
  p = PickZone(areas[AREA_ENEMD], true);
  CreateSquad(p.x, p.y, UT_ENEMD_GENERAL, 0, escort, escort);
  p = PickZone(areas[AREA_KORVEL], true);
  CreateSquad(p.x, p.y, UT_KORVEL_GENERAL, 0, 10, 10);

  int k = GameRandom.Between(6, 10);
  if (t >= 98) {
    k = t == 98 ? 7 : 6;
  } else if (t >= 80) {
    k = GameRandom.Between(7, 9);
  }
  for (int i = 0; i < k; ++i) {
    int f;
    if (GameRandom.Below(100) < 80) {
      p = PickZone(areas[AREA_KORVEL], false);
      f = GameRandom.Between(0, 3);
      if (northSouth) {
        if (f == 3) f = 8;
      } else if (f >= 1) {
        f = 3;
      }
    } else {
      p = PickZone(areas[AREA_KORVEL_FLANK], false);
      f = FormationFacingKorvelSide(northSouth);
    }
    CreateSquad(p.x, p.y, UT_KORVEL_CAPTAIN, f, 8, 8);
  }

  int e;
  const uint32_t wars = Player.warCount;
  if (wars == 1) {
    e = 4;
  } else if (wars == 2) {
    e = 5;
  } else if (wars == 3 && t < 30) {
    e = 5;
  } else if (wars == 4 && t <= 40) {
    e = 4;
  } else if ((wars == 5 || wars == 6) && t <= 40) {
    e = 5;
  } else {
    e = EnemdCaptainRule(t, k);
  }
  for (int i = 0; i < e && Battle.squadCount < SQUAD_TABLE_SIZE; ++i) {
    int f;
    if (GameRandom.Below(100) < 80) {
      p = PickZone(areas[AREA_ENEMD], false);
      f = FormationFacingKorvelSide(northSouth);
    } else {
      p = PickZone(areas[AREA_ENEMD_FLANK], false);
      f = GameRandom.Between(0, 3);
      if (northSouth) {
        if (f == 3) f = 0;
      } else if (f >= 1) {
        f = 3;
      }
    }
    int a = GameRandom.Between(8, enemdMax);
    int b = GameRandom.Between(8, enemdMax);
    CreateSquad(p.x, p.y, UT_ENEMD_CAPTAIN, f, b, a);
  }
  return 0;
}
