// Setting up a war: a new battlefield, the derived formations and both armies.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"
#include "player/player_record.h"

// A rectangle of 10 x 10-cell zones where squads may be placed.
struct PlacementArea {
  int32_t column, row, width, height;
};

// The areas of each layout: the army areas, then the flanks behind the enemy lines.
enum : int { AREA_KORVEL = 0, AREA_ENEMD = 1, AREA_KORVEL_FLANK = 2, AREA_ENEMD_FLANK = 3 };
extern const PlacementArea PlacementAreas[2][4];

// 0, or -1 when the height map cannot be allocated.
int StartWar();
// A war made from a record and a seed, ready to be stepped (the simulator,
// the benchmarks, the gallery and the tests make their wars so): the player
// and his soldier as Continue resumes them from `record`, the random source
// seeded with `seed`, StartWar, and the fight begun with the HUD on. 0, or
// -1 when the war cannot be set up.
int MakeWar(const PlayerRecord& record, uint32_t seed);
// Fills the terrain and cell flags of the whole grid. 0 or -1.
int GenerateTerrain();
// Raises (delta +1) or lowers (-1) `count` random rectangles of the height
// map; each rectangle is solid with chance solidChance %, else 60 % per cell.
void RaiseRects(uint8_t* heights, int count, int delta, int solidChance);
void RaiseRect(uint8_t* heights, int x, int y, int w, int h, int delta, bool solid);
// Tile and shade of one cell from its height.
void PaintCell(int x, int y, int height, int low, int base);
// Derives formations 3..8 from 1 and 2.
void BuildFormations();
int BuildArmies();
// Centre cell of a free zone of the area, now marked.
CellPoint PickZone(const PlacementArea& area, bool inner);
void CreateSquad(int cx, int cy, int squadType, int formation, int firstCount, int secondCount);
