// The war as one value: the battlefield grid, the soldiers (Unit) and their
// table, the squads and theirs, the per-war counters (BattleState), the
// set-up's zones and layout, the slow-speed toggle and the pointer's aim, all
// in one record (War), with the formation tables and the small helpers all
// battle code shares. The player's own soldier is entry 1 of the unit table.
#pragma once
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Soldiers and squads

// Unit flags.
enum : uint8_t {
  UF_PLAYER = 0x01,
  UF_MERCENARY = 0x02,
  UF_KORVEL = 0x04,
  UF_ENEMD = 0x08,
};

// Unit types.
enum : uint8_t {
  UT_PLAYER = 0,
  UT_KORVEL_GENERAL = 1,
  UT_KORVEL_CAPTAIN = 2,
  UT_KORVEL_SOLDIER = 3,
  UT_KORVEL_ARCHER = 4,
  UT_ENEMD_GENERAL = 5,
  UT_ENEMD_CAPTAIN = 6,
  UT_ENEMD_SOLDIER = 7,
  UT_ENEMD_ARCHER = 8,
  UNIT_TYPE_COUNT = 9,
};

// One soldier, 24 bytes.
struct Unit {
  uint8_t flags;
  uint8_t type;
  uint8_t variant;     // behaviour variant 0..2
  uint8_t hp;
  uint8_t maxHp;
  uint8_t attack;
  uint8_t hitRate;
  uint8_t defence;
  uint8_t picture;
  uint8_t barTimer;
  uint8_t x, y;
  int8_t action;       // 0 idle, 8+d moving, 16+d attacking
  uint8_t step;
  uint8_t actionAge;
  uint8_t poseFacing;  // low 4 bits pose, bits 4-6 facing
  uint8_t poseTimer;
  uint8_t squad;
  uint8_t slotX, slotY;
  uint8_t arrowDir;    // 0 none, else direction + 1
  uint8_t arrowSteps;
  uint8_t arrowX, arrowY;
};

enum : int { SQUAD_RANK_PLACES = 14 };
enum : uint8_t { FORMATION_UNUSED = 0xFF };

// One leader and the places of his followers.
struct Squad {
  uint8_t formation;   // 0..8, FORMATION_UNUSED for a free row
  uint16_t leader;     // unit index, 0 once he has died
  uint16_t rank1[SQUAD_RANK_PLACES];
  uint16_t rank2[SQUAD_RANK_PLACES];
  uint16_t holdTimer;
};

enum : int { UNIT_TABLE_SIZE = 697, SQUAD_TABLE_SIZE = 24 };

// ---------------------------------------------------------------------------
// The field

enum : int {
  GRID_W = 120,
  GRID_H = 100,
  GRID_CELLS = GRID_W * GRID_H,
  // Units only ever stand in the interior; the two outer rings are never entered.
  FIELD_MIN_X = 2,
  FIELD_MAX_X = 118,
  FIELD_MIN_Y = 2,
  FIELD_MAX_Y = 98,
};

// Cell flags.
enum : uint8_t {
  CELL_RESERVED = 0x01,  // a unit has begun a move into this cell and not yet arrived
  CELL_WOODS = 0x02,     // woods: drawn with an overlay, stop arrows half of the time
};

struct GridCell {
  uint16_t unit;      // unit standing here, 0 = empty
  uint8_t terrain;    // low 4 bits tile 0..7, high 4 bits shade 0..10
  uint8_t cellFlags;  // CELL_RESERVED, CELL_WOODS
};
static_assert(sizeof(GridCell) == 4, "a grid cell is 4 bytes");
static_assert(offsetof(GridCell, unit) == 0 && offsetof(GridCell, terrain) == 2 && offsetof(GridCell, cellFlags) == 3);

// ---------------------------------------------------------------------------
// The soldier record, checked field by field: the drawing, the saved player
// and every battle rule rely on this exact layout.

static_assert(sizeof(Unit) == 24, "a unit is 24 bytes");
static_assert(offsetof(Unit, flags) == 0 && offsetof(Unit, type) == 1 && offsetof(Unit, variant) == 2);
static_assert(offsetof(Unit, hp) == 3 && offsetof(Unit, maxHp) == 4 && offsetof(Unit, attack) == 5);
static_assert(offsetof(Unit, hitRate) == 6 && offsetof(Unit, defence) == 7 && offsetof(Unit, picture) == 8);
static_assert(offsetof(Unit, barTimer) == 9 && offsetof(Unit, x) == 10 && offsetof(Unit, y) == 11);
static_assert(offsetof(Unit, action) == 12 && offsetof(Unit, step) == 13 && offsetof(Unit, actionAge) == 14);
static_assert(offsetof(Unit, poseFacing) == 15 && offsetof(Unit, poseTimer) == 16 && offsetof(Unit, squad) == 17);
static_assert(offsetof(Unit, slotX) == 18 && offsetof(Unit, slotY) == 19 && offsetof(Unit, arrowDir) == 20);
static_assert(offsetof(Unit, arrowSteps) == 21 && offsetof(Unit, arrowX) == 22 && offsetof(Unit, arrowY) == 23);
static_assert(UNIT_TABLE_SIZE == 697 && SQUAD_TABLE_SIZE == 24);

static_assert(offsetof(Squad, formation) < offsetof(Squad, leader) && offsetof(Squad, leader) < offsetof(Squad, rank1) &&
              offsetof(Squad, rank1) < offsetof(Squad, rank2) && offsetof(Squad, rank2) < offsetof(Squad, holdTimer));

// Squad rows with fixed roles; captains' squads follow from row 3.
enum : int {
  SQUAD_PLAYER = 0,
  SQUAD_ENEMD_GENERAL = 1,
  SQUAD_KORVEL_GENERAL = 2,
  SQUAD_FIRST_CAPTAIN = 3,
};

// ---------------------------------------------------------------------------
// Directions: d = 0..7 clockwise from north; a direction code is 8 + d, and
// code 0 means no direction.

enum : int {
  CODE_NONE = 0,
  CODE_NORTH = 8,
  CODE_NORTH_EAST = 9,
  CODE_EAST = 10,
  CODE_SOUTH_EAST = 11,
  CODE_SOUTH = 12,
  CODE_SOUTH_WEST = 13,
  CODE_WEST = 14,
  CODE_NORTH_WEST = 15,
};

extern const int8_t DirDX[8];
extern const int8_t DirDY[8];

inline int Opposite(int d) { return (d + 4) & 7; }

// Unit actions: 0 idle, 8 + d moving one cell, 16 + d attacking the cell in d.
enum : int {
  ACTION_IDLE = 0,
  ACTION_MOVE = 8,
  ACTION_ATTACK = 16,
};

// Poses (low 4 bits of poseFacing); the facing direction is in bits 4..6.
enum : int {
  POSE_NONE = 0,
  POSE_HIT = 1,
  POSE_RECOVER = 2,
};

inline int UnitPose(const Unit& u) { return u.poseFacing & 0x0F; }
inline int UnitFacing(const Unit& u) { return (u.poseFacing >> 4) & 0x07; }
inline void SetPose(Unit& u, int pose) { u.poseFacing = static_cast<uint8_t>((u.poseFacing & 0x70) | (pose & 0x0F)); }
inline void SetFacing(Unit& u, int d) { u.poseFacing = static_cast<uint8_t>((u.poseFacing & 0x0F) | ((d & 7) << 4)); }
inline bool IsMoving(const Unit& u) { return u.action >= ACTION_MOVE && u.action < ACTION_ATTACK; }
inline bool IsIdle(const Unit& u) { return u.action < ACTION_MOVE; }
inline bool IsArcher(const Unit& u) { return u.type == UT_KORVEL_ARCHER || u.type == UT_ENEMD_ARCHER; }
inline bool AreEnemies(const Unit& a, const Unit& b) { return ((a.flags ^ b.flags) & UF_KORVEL) != 0; }

// ---------------------------------------------------------------------------
// Formations: 9 tables of 7 x 7 slot codes laid over the cells around the
// leader, row 0 to the north. 255 nobody, 0 the leader, 1..14 rank1 place
// code - 1, 21..34 rank2 place code - 21. Formation 0 is all-round; formation
// f = 1..8 faces direction f - 1. Tables 0..2 are fixed; 3..8 are derived.

enum : int { FORMATION_COUNT = 9, FORMATION_SIZE = 7 };
enum : uint8_t { SLOT_NOBODY = 255, SLOT_LEADER = 0, SLOT_RANK1 = 1, SLOT_RANK2 = 21 };

extern uint8_t FormationTable[FORMATION_COUNT][FORMATION_SIZE][FORMATION_SIZE];

// ---------------------------------------------------------------------------
// The per-war counters.

enum : uint8_t {
  PH_BRIEFING_OPEN = 0,
  PH_BRIEFING = 1,
  PH_BRIEFING_CLICKED = 2,
  PH_FIGHT = 3,
  PH_RESULTS = 4,
  PH_RESULTS_DONE = 5,
  PH_CAMERA = 6,
  PH_BANNER = 7,
  PH_LEFT = 8,
};

enum : int32_t {
  WAR_DRAW = 0,
  WAR_PLAYER_DIED = 1,
  WAR_GENERAL_DIED = 2,
  WAR_VICTORY = 3,
};

// The war clock counts frames of fighting; the HUD shows it in units of 20
// frames up to 150, and the war ends as a draw on the first frame whose
// unit passes 150.
enum : int32_t {
  WAR_FRAMES_PER_UNIT = 20,
  WAR_TIME_UNITS = 150,
  WAR_DRAW_CLOCK = (WAR_TIME_UNITS + 1) * WAR_FRAMES_PER_UNIT,
};

struct BattleState {
  int32_t warClock;
  uint8_t phase;
  uint8_t hudOn;
  uint8_t pointerDir;
  uint16_t unitCount;
  uint8_t squadCount;
  int32_t viewX, viewY, viewW, viewH;
  uint16_t liveKorvel, liveEnemd;
  int8_t formationShown;
  int16_t playerScreenX, playerScreenY;
  int32_t outcome;
  uint8_t cameraX, cameraY;
  uint8_t cameraToX, cameraToY;
  uint16_t playerKills, mercenaryKills;
  uint8_t generalsKorvel, captainsKorvel, generalsEnemd, captainsEnemd;
  int32_t bonusGold;
  int32_t bonusExp;
  int8_t bonusTerritory;
  uint8_t playerKilledGenerals;
  uint16_t playerKilledCaptains;
  uint16_t playerKilledSoldiers;
  uint8_t mercKilledGenerals;
  uint16_t mercKilledCaptains;
  uint16_t mercKilledSoldiers;
};

// ---------------------------------------------------------------------------
// The set-up's placement zones and the pointer's aim

// The field in zones of 10 x 10 cells, 12 across and 10 down.
enum : int { ZONE_COLUMNS = 12, ZONE_ROWS = 10, ZONE_CELLS = 10 };
// The two layouts of the armies.
enum : int32_t { LAYOUT_NORTH_SOUTH = 0, LAYOUT_WEST_EAST = 1 };

// Where the pointer aims, as the war read it at the end of its last frame:
// the point it is drawn at (the finger's, while a finger moves) and whether
// it walks the player (a held left button or a moving finger). Its direction
// from the player's figure is the BattleState's pointerDir, which steers the
// next frame.
struct PointerAim {
  int32_t x = 0, y = 0;
  bool walking = false;
};

// ---------------------------------------------------------------------------
// The war

// Everything a war is, in one record: this is the one list of the war's
// state. Forgetting a war is CurrentWar = War{}; a copy of it is a snapshot a
// war can be put back to; the invariants read it; and the state checksum of
// a recording covers its first three members, in this order, byte for byte
// as the recordings made so far hold them. What follows them is made again
// from those and the frame's input: the grid's units stand where the units
// say, its reservations lie where they walk, its ground and woods and the
// set-up's zones and layout come from the set-up's draws (which the
// checksum's random position counts), the pointer's aim from the input.
// The slow-speed toggle shows in the war clock a frame later.
struct War {
  BattleState battle;
  Unit units[UNIT_TABLE_SIZE];
  Squad squads[SQUAD_TABLE_SIZE];
  // Row-major: cell (x, y) is entry 120 * y + x.
  GridCell grid[GRID_CELLS];
  // 1 once a squad has been placed in that zone; row-major, 12 x 10.
  uint8_t zones[ZONE_COLUMNS * ZONE_ROWS];
  // The layout the last set-up chose.
  int32_t layout;
  // Flipped every frame while the slow-speed option is in force; the war
  // logic runs only on frames where it becomes 1. Kept from war to war.
  uint8_t slowToggle;
  PointerAim pointer;
};

// The checksummed part lies in one piece at the start of the record.
static_assert(offsetof(War, battle) == 0 && offsetof(War, units) == sizeof(BattleState) &&
              offsetof(War, squads) == offsetof(War, units) + sizeof(Unit) * UNIT_TABLE_SIZE &&
              offsetof(War, grid) == offsetof(War, squads) + sizeof(Squad) * SQUAD_TABLE_SIZE);
inline constexpr size_t WAR_CHECKSUMMED_BYTES = offsetof(War, grid);

// The war being fought (or last fought).
extern War CurrentWar;

// The names the rules of the war go by, each a part of CurrentWar.
inline constexpr auto& Battle = CurrentWar.battle;
inline constexpr auto& UnitTable = CurrentWar.units;
inline constexpr auto& SquadTable = CurrentWar.squads;
inline constexpr auto& BattleGrid = CurrentWar.grid;
inline constexpr auto& ZoneMap = CurrentWar.zones;
inline constexpr auto& WarLayout = CurrentWar.layout;
inline constexpr auto& SlowToggle = CurrentWar.slowToggle;
inline constexpr auto& WarPointer = CurrentWar.pointer;
// The player's soldier is entry 1 of the unit table.
inline constexpr auto& PlayerUnit = CurrentWar.units[1];

inline GridCell& CellAt(int x, int y) { return BattleGrid[GRID_W * y + x]; }

// ---------------------------------------------------------------------------
// Helpers shared by all battle code.

struct CellPoint {
  int x;
  int y;
};

// These few run inside every scan and step of every unit, so they live here
// where the compiler can fold them into their callers.

// Direction code from (ax, ay) toward (bx, by) by the signs of the offset only; 0 for the same cell.
inline int DirectionTo(int ax, int ay, int bx, int by) {
  if (ax == bx) {
    if (ay == by) return CODE_NONE;
    return ay < by ? CODE_SOUTH : CODE_NORTH;
  }
  if (ay == by) return ax < bx ? CODE_EAST : CODE_WEST;
  if (ax < bx) return ay < by ? CODE_SOUTH_EAST : CODE_NORTH_EAST;
  return ay < by ? CODE_SOUTH_WEST : CODE_NORTH_WEST;
}

inline int ChebyshevDistance(int ax, int ay, int bx, int by) {
  int dx = ax > bx ? ax - bx : bx - ax;
  int dy = ay > by ? ay - by : by - ay;
  return dx > dy ? dx : dy;
}

inline bool InField(int x, int y) {
  return x >= FIELD_MIN_X && x <= FIELD_MAX_X && y >= FIELD_MIN_Y && y <= FIELD_MAX_Y;
}

inline void ClampToField(int& x, int& y) {
  x = x < FIELD_MIN_X ? FIELD_MIN_X : (x > FIELD_MAX_X ? FIELD_MAX_X : x);
  y = y < FIELD_MIN_Y ? FIELD_MIN_Y : (y > FIELD_MAX_Y ? FIELD_MAX_Y : y);
}

// One step in the direction of a code 8..15, clamped into the interior; a code below 8 changes nothing.
void StepPoint(int& x, int& y, int code);
CellPoint UnitPosition(int index);
bool IsGeneral(int index);
// Puts a unit on the grid at its start; a taken cell leaves it off the grid.
void PlaceUnit(int x, int y, int index);
// Takes a dead unit off the grid and out of its squad.
void RemoveUnit(int index);
void UnlistUnit(int index);
// The rank of the squad a unit stands in: rank1 for a soldier, rank2 for an
// archer; null for a leader (a general, a captain or the player).
uint16_t* RankOf(Squad& squad, const Unit& u);
// One pass moving every member one place toward the front where a gap is.
void CompactSquad(int row);
void SumKills();

// The squad row's member named by a slot code, or 0.
int SlotMember(const Squad& squad, int code);
