// War set-up: army sizes by record, squads and escorts, zones, formations and
// the two terrain maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "battle/battle_records.h"
#include "battle/units.h"
#include "battle/war_setup.h"
#include "engine/random.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

// Counts, by leader type, how many squads of each side are led by a captain.
struct Army {
  int korvelCaptains = 0;
  int enemdCaptains = 0;
};

// A war made from a fresh record with these fields and the seed.
Army SetUpWar(uint32_t seed, int territory, uint32_t warsBefore, int level = 1, int soldiers = 8, int archers = 8) {
  // The record starts from a new game and is changed only in the fields given; MakeWar must return
  // 0, and every squad row it made is then scanned for captains.
  NewGame();
  PlayerRecord record = Player;
  record.territory = static_cast<int16_t>(territory);
  record.warCount = warsBefore;
  record.level = static_cast<uint16_t>(level);
  record.soldiersHired = static_cast<uint8_t>(soldiers);
  record.archersHired = static_cast<uint8_t>(archers);
  EXPECT_EQ(MakeWar(record, seed), 0);
  Army army;
  for (int row = 0; row < Battle.squadCount; ++row) {
    const Unit& leader = UnitTable[SquadTable[row].leader];
    if (leader.type == UT_KORVEL_CAPTAIN) ++army.korvelCaptains;
    if (leader.type == UT_ENEMD_CAPTAIN) ++army.enemdCaptains;
  }
  return army;
}

// Counts the filled places of one rank, where index 0 marks an empty place.
int Members(const uint16_t* places) {
  return static_cast<int>(std::count_if(places, places + SQUAD_RANK_PLACES, [](uint16_t i) { return i != 0; }));
}

// With no wars before, every territory and seed gives exactly four Enemd captains, and MakeWar
// writes the new war count back to Player.
TEST(StartWar, FirstWarHasFourEnemdCaptainsWhateverTheTerritory) {
  for (int territory : {1, 20, 50, 85, 99, 100}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      EXPECT_EQ(SetUpWar(seed, territory, 0).enemdCaptains, 4) << "territory " << territory << " seed " << seed;
      EXPECT_EQ(Player.warCount, 1u);
    }
  }
}

// Territory 98 gives exactly 7 Korvel captains, 99 and 100 give 6, 80 to 97 give 7 to 9, and lower
// numbers give 6 to 10; forty seeds must show every count in the range.
TEST(StartWar, KorvelCaptainsByTerritory) {
  struct Case {
    int territory, lo, hi;
  } cases[] = {{98, 7, 7}, {99, 6, 6}, {100, 6, 6}, {80, 7, 9}, {97, 7, 9}, {79, 6, 10}, {1, 6, 10}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      int k = SetUpWar(seed, c.territory, 4).korvelCaptains;
      EXPECT_GE(k, c.lo) << "territory " << c.territory << " seed " << seed;
      EXPECT_LE(k, c.hi) << "territory " << c.territory << " seed " << seed;
      seen.insert(k);
    }
    // Every count of the range comes up over forty wars.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << "territory " << c.territory;
  }
}

// Ranges of Enemd captains by war number and territory, drawn over fifteen seeds each.
TEST(StartWar, EnemdCaptainsByWarAndTerritory) {
  struct Case {
    uint32_t warsBefore;
    int territory, lo, hi;
  } cases[] = {
      {1, 90, 5, 5},  {2, 29, 5, 5}, {2, 30, 5, 10}, {3, 40, 4, 4},  {3, 41, 6, 11}, {4, 40, 5, 5},
      {5, 10, 5, 5},  {6, 10, 4, 5}, {6, 15, 5, 6},  {9, 60, 6, 11}, {9, 100, 16, 16},
  };
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed <= 15; ++seed) {
      Army army = SetUpWar(seed, c.territory, c.warsBefore);
      int e = army.enemdCaptains;
      if (c.lo == 16) {
        // Sixteen requests, cut where the 24 squad rows run out.
        EXPECT_EQ(Battle.squadCount, SQUAD_TABLE_SIZE);
        // Three rows go to the player's squad and the two generals' squads, so the Enemd captains
        // are whatever rows the Korvel captains leave of the table.
        EXPECT_EQ(e, SQUAD_TABLE_SIZE - 3 - army.korvelCaptains);
        continue;
      }
      EXPECT_GE(e, c.lo) << "war " << c.warsBefore + 1 << " territory " << c.territory << " seed " << seed;
      EXPECT_LE(e, c.hi) << "war " << c.warsBefore + 1 << " territory " << c.territory << " seed " << seed;
    }
  }
}

// Every Enemd captain's two ranks hold at least 8 each; the largest rank over thirty seeds must
// reach exactly the given size, for example 14 at level 12.
TEST(StartWar, EnemdRanksGrowWithLevelAndTerritory) {
  struct Case {
    int territory, level, most;
  } cases[] = {{20, 1, 8}, {90, 1, 10}, {96, 1, 12}, {20, 12, 14}};
  for (const auto& c : cases) {
    int largest = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      SetUpWar(seed, c.territory, 8, c.level);
      for (int row = SQUAD_FIRST_CAPTAIN; row < Battle.squadCount; ++row) {
        const Squad& s = SquadTable[row];
        if (UnitTable[s.leader].type != UT_ENEMD_CAPTAIN) continue;
        EXPECT_GE(Members(s.rank1), 8);
        EXPECT_GE(Members(s.rank2), 8);
        largest = std::max({largest, Members(s.rank1), Members(s.rank2)});
      }
    }
    EXPECT_EQ(largest, c.most) << "territory " << c.territory << " level " << c.level;
  }
}

// With no hired mercenaries the player's squad is the player alone at index 1, standing on the
// grid with the camera on him.
TEST(StartWar, PlayerSquadWithoutMercenariesIsThePlayerAlone) {
  SetUpWar(3, 20, 0, 1, 0, 0);
  const Squad& s = SquadTable[SQUAD_PLAYER];
  EXPECT_EQ(s.leader, 1);
  EXPECT_EQ(Members(s.rank1), 0);
  EXPECT_EQ(Members(s.rank2), 0);
  EXPECT_EQ(CellAt(PlayerUnit.x, PlayerUnit.y).unit, 1);
  EXPECT_EQ(Battle.cameraX, PlayerUnit.x);
  EXPECT_EQ(Battle.cameraY, PlayerUnit.y);
}

// Hired soldiers fill rank1 and archers rank2 from place 0, carry the Korvel and mercenary flags,
// have pictures 1 and 2, and set the counts left to the numbers hired.
TEST(StartWar, MercenariesCarryTheirFlagAndPictures) {
  SetUpWar(4, 20, 0, 1, 5, 3);
  const Squad& s = SquadTable[SQUAD_PLAYER];
  EXPECT_EQ(Members(s.rank1), 5);
  EXPECT_EQ(Members(s.rank2), 3);
  for (int i = 0; i < 5; ++i) {
    // The lowest places are the ones filled.
    ASSERT_NE(s.rank1[i], 0);
    const Unit& u = UnitTable[s.rank1[i]];
    EXPECT_EQ(u.flags, UF_KORVEL | UF_MERCENARY);
    EXPECT_EQ(u.type, UT_KORVEL_SOLDIER);
    EXPECT_EQ(u.picture, 1);
    EXPECT_EQ(u.squad, 0);
  }
  for (int i = 0; i < 3; ++i) {
    const Unit& u = UnitTable[s.rank2[i]];
    EXPECT_EQ(u.type, UT_KORVEL_ARCHER);
    EXPECT_EQ(u.picture, 2);
  }
  EXPECT_EQ(Player.soldiersLeft, 5);
  EXPECT_EQ(Player.archersLeft, 3);
}

// Escorts in both generals' squads get 5 to 10 more hit points than their template and start at
// full health; over ten wars all six extras from 5 to 10 must appear, while a captain's soldier
// keeps the template value.
TEST(StartWar, EscortsHaveFiveToTenMoreHitPoints) {
  std::set<int> extras;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SetUpWar(seed, 20, 2);
    for (int row : {SQUAD_ENEMD_GENERAL, SQUAD_KORVEL_GENERAL}) {
      const Squad& s = SquadTable[row];
      EXPECT_TRUE(IsGeneral(s.leader));
      for (int i = 0; i < SQUAD_RANK_PLACES; ++i) {
        for (uint16_t index : {s.rank1[i], s.rank2[i]}) {
          if (!index) continue;
          const Unit& u = UnitTable[index];
          int extra = u.maxHp - UnitTemplates[u.type].maxHp;
          EXPECT_GE(extra, 5);
          EXPECT_LE(extra, 10);
          EXPECT_EQ(u.hp, u.maxHp);
          extras.insert(extra);
        }
      }
    }
    // Captains' soldiers keep the template value.
    const Squad& captain = SquadTable[SQUAD_FIRST_CAPTAIN];
    EXPECT_EQ(UnitTable[captain.rank1[0]].maxHp, UnitTemplates[UT_KORVEL_SOLDIER].maxHp);
  }
  EXPECT_EQ(extras.size(), 6u);
}

// West-east layouts put the Korvel general at x 35 and the Enemd one at x 85, with y from 35 to
// 65; otherwise x runs from 35 to 85 and y is 65 or 75 for Korvel and 25 or 35 for Enemd.
TEST(StartWar, GeneralsStandAwayFromTheEdgesOfTheirHalf) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SetUpWar(seed, 50, 5);
    CellPoint enemd = UnitPosition(SquadTable[SQUAD_ENEMD_GENERAL].leader);
    CellPoint korvel = UnitPosition(SquadTable[SQUAD_KORVEL_GENERAL].leader);
    if (WarLayout == LAYOUT_WEST_EAST) {
      EXPECT_EQ(korvel.x, 35);
      EXPECT_EQ(enemd.x, 85);
      for (int y : {korvel.y, enemd.y}) EXPECT_TRUE(y >= 35 && y <= 65) << y;
    } else {
      for (int x : {korvel.x, enemd.x}) EXPECT_TRUE(x >= 35 && x <= 85) << x;
      EXPECT_TRUE(korvel.y == 65 || korvel.y == 75) << korvel.y;
      EXPECT_TRUE(enemd.y == 25 || enemd.y == 35) << enemd.y;
    }
    // The player's and the generals' squads start in the all-round formation.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(SquadTable[row].formation, 0);
  }
}

// Forty-one wars before gives 42; at MAX_WAR_COUNT the count stays put.
TEST(StartWar, CountsWarsAndStopsAtTheLargestCount) {
  SetUpWar(1, 20, 41);
  EXPECT_EQ(Player.warCount, 42u);
  SetUpWar(1, 20, MAX_WAR_COUNT);
  EXPECT_EQ(Player.warCount, MAX_WAR_COUNT);
}

// The previous war's damage, pose, kills and formation display are all reset by StartWar.
TEST(StartWar, ClearsThePreviousWarAndRefreshesThePlayer) {
  SetUpWar(5, 20, 3);
  PlayerUnit.hp = 1;
  SetFacing(PlayerUnit, 5);
  SetPose(PlayerUnit, POSE_HIT);
  PlayerUnit.poseTimer = 3;
  Battle.playerKilledSoldiers = 9;
  GameRandom.SeedWith(6);
  ASSERT_EQ(StartWar(), 0);
  EXPECT_EQ(PlayerUnit.hp, PlayerUnit.maxHp);
  EXPECT_EQ(PlayerUnit.poseFacing, 0);
  EXPECT_EQ(PlayerUnit.poseTimer, 0);
  EXPECT_EQ(Battle.playerKilledSoldiers, 0);
  EXPECT_EQ(Battle.formationShown, -1);
  EXPECT_EQ(UnitTable[0].type, 0);
  EXPECT_EQ(UnitTable[0].flags, 0);
  int onGrid = 0;
  for (const GridCell& cell : BattleGrid) onGrid += cell.unit != 0;
  EXPECT_EQ(onGrid, Battle.liveKorvel + Battle.liveEnemd);
  // Entry 0 of the table stays empty, type and flags 0, so unitCount is one more than the units
  // standing on the grid.
  EXPECT_EQ(Battle.unitCount - 1, onGrid);  // every unit made stands on the grid, the player included
}

// ---------------------------------------------------------------------------

TEST(BuildFormations, EachFormationFacesItsDirection) {
  // DirectionTo takes the column as x and the row as y, so formation f must put code 1 in
  // direction code 8 + (f - 1) from the centre: 1 north, 3 east and so on.
  BuildFormations();
  for (int f = 1; f <= 8; ++f) {
    // Place 0 of rank1 (code 1) is the front man: one step or more in the facing direction.
    int fr = -1, fc = -1;
    int counts[35] = {};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c) {
        int code = FormationTable[f][r][c];
        if (code == 1) fr = r, fc = c;
        if (code != SLOT_NOBODY) ++counts[code];
      }
    EXPECT_EQ(FormationTable[f][3][3], SLOT_LEADER) << f;
    EXPECT_EQ(DirectionTo(3, 3, fc, fr), 8 + (f - 1)) << "formation " << f;
    for (int code : {0, 1, 14, 21, 34}) EXPECT_EQ(counts[code], 1) << "formation " << f << " code " << code;
  }
  // Spot checks of the derivation rules.
  EXPECT_EQ(FormationTable[3][0][6 - 2], FormationTable[1][2][0]);  // quarter turn
  EXPECT_EQ(FormationTable[5][6][1], FormationTable[1][0][1]);      // flip
  EXPECT_EQ(FormationTable[7][1][6], FormationTable[3][1][0]);      // mirror
  EXPECT_EQ(FormationTable[4][5][1], FormationTable[2][1][1]);
  EXPECT_EQ(FormationTable[8][1][5], FormationTable[2][1][1]);
  EXPECT_EQ(FormationTable[6][5][5], FormationTable[4][5][1]);
}

// ---------------------------------------------------------------------------

TEST(PickZone, CommonCaseDrawsColumnThenRow) {
  // The area reads as zone column 1, row 5, width 10, height 4, so the common case draws a column
  // from 1 to 10 and then a row from 5 to 8; drawing the same way from the same seed predicts the
  // zone and its draw count.
  std::memset(ZoneMap, 0, sizeof ZoneMap);
  const PlacementArea area{1, 5, 10, 4};
  GameRandom.SeedWith(77);
  int zx = GameRandom.Between(1, 10), zy = GameRandom.Between(5, 8);
  uint32_t draws = GameRandom.Draws();
  GameRandom.SeedWith(77);
  CellPoint p = PickZone(area, false);
  // A zone's centre cell is 10 times its index plus 5: column 3 and row 6 would give 35,65 and
  // mark ZoneMap at 12 * 6 + 3 = 75.
  EXPECT_EQ(p.x, 10 * zx + 5);
  EXPECT_EQ(p.y, 10 * zy + 5);
  EXPECT_EQ(GameRandom.Draws(), draws);
  EXPECT_EQ(ZoneMap[12 * zy + zx], 1);
}

// The flank is zone row 9 alone, so the first twelve picks take every zone there at y 95, each
// once.
TEST(PickZone, NeverGivesTheSameZoneTwiceAndFallsBackWhenTheAreaIsFull) {
  std::memset(ZoneMap, 0, sizeof ZoneMap);
  WarLayout = LAYOUT_NORTH_SOUTH;
  const PlacementArea flank{0, 9, 12, 1};  // the southernmost row: 12 zones
  std::set<std::pair<int, int>> taken;
  for (int i = 0; i < 12; ++i) {
    CellPoint p = PickZone(flank, false);
    EXPECT_EQ(p.y, 95);
    EXPECT_TRUE(taken.insert({p.x, p.y}).second) << "zone given twice: " << p.x;
  }
  // The flank is full: the next squads go to the free zones of the southern half.
  for (int i = 0; i < 5; ++i) {
    // With the flank full and a north-south layout, picks fall back to free zones of the southern
    // half, rows 5 to 9, so y is at least 55.
    CellPoint p = PickZone(flank, false);
    EXPECT_GE(p.y, 55) << i;
    EXPECT_TRUE(taken.insert({p.x, p.y}).second);
  }
  // With the whole southern half taken, the rest of the field still has room.
  for (int zy = 5; zy < 10; ++zy)
    for (int zx = 0; zx < 12; ++zx) ZoneMap[12 * zy + zx] = 1;
  // Once every zone of the southern half is taken, a pick still finds a free zone in the northern
  // half.
  CellPoint p = PickZone(flank, false);
  EXPECT_LT(p.y, 50);
}

// The inner part of this area is column 3 alone; with all its rows taken, the pick falls back to
// any free zone in columns 1 to 5 and rows 1 to 8.
TEST(PickZone, InnerChoiceFallsBackToTheWholeArea) {
  std::memset(ZoneMap, 0, sizeof ZoneMap);
  const PlacementArea area{1, 1, 5, 8};  // inner columns 3..3, rows 3..6
  for (int zy = 3; zy <= 6; ++zy) ZoneMap[12 * zy + 3] = 1;
  CellPoint p = PickZone(area, true);
  int zx = p.x / 10, zy = p.y / 10;
  EXPECT_TRUE(zx >= 1 && zx <= 5 && zy >= 1 && zy <= 8) << zx << "," << zy;
  EXPECT_NE(zx, 3);
}

// ---------------------------------------------------------------------------

TEST(CreateSquad, StopsAtTheLastTableEntry) {
  ClearField();
  BuildFormations();
  Battle.unitCount = UNIT_TABLE_SIZE - 5;
  // Only five table entries are left, so the first squad makes five units, reaching
  // UNIT_TABLE_SIZE, and still counts as a squad; the second makes none.
  CreateSquad(50, 50, UT_ENEMD_CAPTAIN, 0, 14, 14);
  EXPECT_EQ(Battle.unitCount, UNIT_TABLE_SIZE);
  EXPECT_EQ(Battle.squadCount, 1);
  EXPECT_EQ(Battle.liveEnemd, 5);
  CreateSquad(70, 50, UT_ENEMD_CAPTAIN, 0, 14, 14);
  EXPECT_EQ(Battle.unitCount, UNIT_TABLE_SIZE);
  EXPECT_EQ(Battle.liveEnemd, 5);
}

// A centre at x 120 or y 100 is refused, as is any squad once SQUAD_TABLE_SIZE rows are used;
// ClearField's unitCount of 2 never changes.
TEST(CreateSquad, RefusesACentreTooFarSouthOrEastAndAFullTable) {
  ClearField();
  CreateSquad(120, 50, UT_KORVEL_CAPTAIN, 0, 8, 8);
  CreateSquad(50, 100, UT_KORVEL_CAPTAIN, 0, 8, 8);
  EXPECT_EQ(Battle.squadCount, 0);
  EXPECT_EQ(Battle.unitCount, 2);
  Battle.squadCount = SQUAD_TABLE_SIZE;
  CreateSquad(50, 50, UT_KORVEL_CAPTAIN, 0, 8, 8);
  EXPECT_EQ(Battle.unitCount, 2);
}

// Units are created in reading order of the formation grid, so a lower table index means an
// earlier cell: rank1 place 1 at code 2 precedes place 0 in the same row, and both precede the
// leader in row 3.
TEST(CreateSquad, PlaceNumbersDecideWhoStandsWhere) {
  ClearField();
  BuildFormations();
  CreateSquad(50, 50, UT_KORVEL_CAPTAIN, 1, 3, 2);
  const Squad& s = SquadTable[0];
  EXPECT_EQ(s.formation, 1);
  EXPECT_EQ(Members(s.rank1), 3);
  EXPECT_EQ(Members(s.rank2), 2);
  // Formation 1: rank1 place 0 stands straight north of the leader, 3 rows up.
  EXPECT_EQ(UnitPosition(s.rank1[0]).x, 50);
  EXPECT_EQ(UnitPosition(s.rank1[0]).y, 47);
  EXPECT_EQ(UnitPosition(s.leader).x, 50);
  EXPECT_EQ(UnitPosition(s.leader).y, 50);
  // rank2 place 0 (code 21) right in front of the leader.
  EXPECT_EQ(UnitPosition(s.rank2[0]).y, 48);
  // Created in reading order: place 1 (code 2, row 0) before place 0 (code 1, row 0, further east)... and before the leader.
  EXPECT_LT(s.rank1[1], s.rank1[0]);
  EXPECT_LT(s.rank1[0], s.leader);
}

// ---------------------------------------------------------------------------

TEST(Terrain, RectanglesAreClippedAtEveryEdge) {
  // Covered cells are clipped to the 120 by 100 grid: -5,-5 with size 10 keeps 5 by 5 = 25 cells,
  // and 118,-1 with size 20 by 16 keeps columns 118 and 119 and rows 0 to 14, 2 * 15 = 30 cells.
  static uint8_t heights[GRID_CELLS];
  struct Case {
    int x, y, w, h, cells;
  } cases[] = {
      {-5, -5, 10, 10, 25}, {115, 95, 10, 10, 25}, {-20, 0, 20, 5, 0},  {120, 0, 3, 3, 0},
      {0, 100, 3, 3, 0},    {10, 10, 2, 2, 4},     {118, -1, 20, 16, 30}, {-2, 50, 5, 0, 0},
  };
  for (const auto& c : cases) {
    std::memset(heights, 0, sizeof heights);
    RaiseRect(heights, c.x, c.y, c.w, c.h, +1, true);
    int raised = 0;
    for (uint8_t h : heights) raised += h;
    EXPECT_EQ(raised, c.cells) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    // A rectangle that is not solid draws once per cell it covers.
    std::memset(heights, 0, sizeof heights);
    GameRandom.SeedWith(3);
    // With solid off, the source is reseeded and the draw count must equal the covered cells, one
    // draw per cell.
    RaiseRect(heights, c.x, c.y, c.w, c.h, +1, false);
    EXPECT_EQ(GameRandom.Draws(), static_cast<uint32_t>(c.cells));
  }
  // Heights never wrap below 0 or above 255.
  std::memset(heights, 0, sizeof heights);
  // Raising saturates: lowering 0 leaves 0 and raising 255 leaves 255.
  RaiseRect(heights, 0, 0, 1, 1, -1, true);
  EXPECT_EQ(heights[0], 0);
  heights[0] = 255;
  RaiseRect(heights, 0, 0, 1, 1, +1, true);
  EXPECT_EQ(heights[0], 255);
}

TEST(Terrain, GroundIsACheckerOfShadedTilesAndWoodsLieOverBothKinds) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    GameRandom.SeedWith(seed);
    ASSERT_EQ(GenerateTerrain(), 0);
    int woodsLow = 0, woodsHigh = 0, high = 0;
    for (int y = 0; y < GRID_H; ++y) {
      for (int x = 0; x < GRID_W; ++x) {
        const GridCell& cell = CellAt(x, y);
        // The low four bits hold the tile and the high four the shade; the two lowest tile bits
        // must follow the checker 2 * (y % 2) + (x % 2), and tiles from 4 up count as high ground.
        int tile = cell.terrain & 0x0F, shade = cell.terrain >> 4;
        EXPECT_EQ(tile & 3, 2 * (y % 2) + (x % 2));
        EXPECT_EQ(cell.unit, 0);
        EXPECT_EQ(cell.cellFlags & ~CELL_WOODS, 0);
        if (tile >= 4) {
          ++high;
          EXPECT_LE(shade, 4);
        } else {
          EXPECT_LE(shade, 3);
        }
        if (cell.cellFlags & CELL_WOODS) ++(tile >= 4 ? woodsHigh : woodsLow);
      }
    }
    EXPECT_GT(high, 0);
    EXPECT_LT(high, GRID_CELLS);
    EXPECT_GT(woodsLow, 0) << seed;
    EXPECT_GT(woodsHigh, 0) << seed;
  }
}

// In these cases the tile is the cell's checker value plus base, for example 1,1 gives 3 + 4 = 7,
// and for the first five the shade is height minus low: 8 - 4 = 4 gives 0x47, and height equal to
// low gives shade 0.
TEST(Terrain, PaintCellShadesAboveTheLowMark) {
  struct Case {
    int x, y, height, low, base, terrain;
  } cases[] = {
      {0, 0, 0, 0, 0, 0x00}, {1, 0, 3, 0, 0, 0x31}, {0, 1, 2, 0, 0, 0x22}, {1, 1, 8, 4, 4, 0x47},
      {2, 2, 4, 4, 4, 0x04}, {3, 2, 16, 4, 4, 0xA5},
  };
  for (const auto& c : cases) {
    PaintCell(c.x, c.y, c.height, c.low, c.base);
    EXPECT_EQ(CellAt(c.x, c.y).terrain, c.terrain) << c.x << "," << c.y << " height " << c.height;
  }
}

}  // namespace
