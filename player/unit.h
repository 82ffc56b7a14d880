// The battle's soldier record (Unit), its squad record and the two global
// tables they live in. Kept beside the player record until the battle code
// arrives, since the player's own soldier is entry 1 of the unit table.
#pragma once
#include <cstdint>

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
static_assert(sizeof(Unit) == 24, "the unit layout is 24 bytes");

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

extern Unit UnitTable[UNIT_TABLE_SIZE];
extern Squad SquadTable[SQUAD_TABLE_SIZE];
// The player's soldier is entry 1 of the unit table.
extern Unit& PlayerUnit;
