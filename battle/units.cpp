// The unit-type templates, MakeUnit and RefreshUnit, and the player's soldier
// made, made again and grown as the player record changes.
#include "battle/units.h"

#include <algorithm>
#include <cstring>

#include "engine/random.h"
#include "player/record.h"

namespace {
// Starts from a zeroed Unit, so hit points, variant and position stay 0 until MakeUnit and
// RefreshUnit set them.
constexpr Unit Template(uint8_t flags, uint8_t type, uint8_t maxHp, uint8_t attack, uint8_t hitRate, uint8_t defence,
                        uint8_t picture) {
  Unit u{};
  u.flags = flags;
  u.type = type;
  u.maxHp = maxHp;
  u.attack = attack;
  u.hitRate = hitRate;
  u.defence = defence;
  u.picture = picture;
  return u;
}

// Clamps to 0..255 before narrowing, so 258 becomes 255 rather than wrapping to 2.
uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
}  // namespace

const Unit UnitTemplates[UNIT_TYPE_COUNT] = {
    Template(UF_PLAYER | UF_KORVEL, UT_PLAYER, PLAYER_BASE_HP, 1, 1, 1, 0),
    Template(UF_KORVEL, UT_KORVEL_GENERAL, 200, 20, 40, 20, 6),
    Template(UF_KORVEL, UT_KORVEL_CAPTAIN, 120, 15, 35, 10, 5),
    Template(UF_KORVEL, UT_KORVEL_SOLDIER, 80, 10, 30, 5, 3),
    Template(UF_KORVEL, UT_KORVEL_ARCHER, 50, 5, 16, 2, 4),
    Template(UF_ENEMD, UT_ENEMD_GENERAL, 200, 20, 40, 20, 10),
    Template(UF_ENEMD, UT_ENEMD_CAPTAIN, 120, 15, 35, 10, 9),
    Template(UF_ENEMD, UT_ENEMD_SOLDIER, 80, 10, 30, 5, 7),
    Template(UF_ENEMD, UT_ENEMD_ARCHER, 50, 5, 16, 2, 8),
};

void MakeUnit(int32_t type, Unit* unit) {
  if (!unit) return;
  // The rows are found by type, so their order does not matter. An unknown type copies nothing,
  // yet the unit still gets a variant and is refreshed.
  for (const Unit& row : UnitTemplates) {
    if (row.type == type) {
      *unit = row;
      break;
    }
  }
  unit->variant = static_cast<uint8_t>(GameRandom.Below(3));
  if (type == UT_KORVEL_GENERAL || type == UT_ENEMD_GENERAL) {
    // Two extra hit points per level above the first, counted for at most 99 levels: at level 30 a
    // general gets 200 + 58, which is then capped at UNIT_MAX_HP.
    int extra = 2 * std::min(Player.level - 1, 99);
    unit->maxHp = ClampByte(std::min(unit->maxHp + extra, static_cast<int>(UNIT_MAX_HP)));
  }
  // Turns the template's 20/40/20 into 30/60/25, which still fits in a byte.
  if (type == UT_ENEMD_GENERAL && Player.territory >= 99) {
    unit->attack = static_cast<uint8_t>(unit->attack + 10);
    unit->hitRate = static_cast<uint8_t>(unit->hitRate + 20);
    unit->defence = static_cast<uint8_t>(unit->defence + 5);
  }
  RefreshUnit(unit);
}

void RefreshUnit(Unit* unit) {
  if (!unit) return;
  unit->hp = unit->maxHp;
  unit->barTimer = 0;
  unit->action = 0;
  unit->step = 0;
  unit->actionAge = 0;
  unit->poseTimer = 0;
  unit->arrowSteps = 0;
  // Keeps the high nibble and clears the low one.
  unit->poseFacing &= 0xF0;
  if (unit->flags & UF_PLAYER) {
    unit->attack = Player.sword.atk;
    unit->hitRate = static_cast<uint8_t>(Player.sword.rate);
    unit->defence = static_cast<uint8_t>(Player.shield.rate);
  }
}

void NewPlayerUnit() {
  // Zeroes the whole table, the player's own entry included, before MakeUnit fills it again.
  std::memset(UnitTable, 0, sizeof UnitTable);
  ClearSquadTable();
  MakeUnit(UT_PLAYER, &PlayerUnit);
}

void ResumePlayerUnit() {
  MakeUnit(UT_PLAYER, &PlayerUnit);
  // MakeUnit has already refreshed the unit with the template's hit points, so it is refreshed
  // again to make hp equal the level-based maximum.
  PlayerUnit.maxHp = static_cast<uint8_t>(PlayerMaxHp(Player.level));
  RefreshUnit(&PlayerUnit);
  ClearSquadTable();
}

void GrowPlayerUnit(int levelUps) {
  for (int i = 0; i < levelUps; ++i) {
    // A count of zero or less changes nothing.
    PlayerUnit.maxHp = ClampByte(std::min(PlayerUnit.maxHp + HP_PER_LEVEL, static_cast<int>(UNIT_MAX_HP)));
    PlayerUnit.hp = PlayerUnit.maxHp;
  }
}

void ClearSquadTable() {
  std::memset(SquadTable, 0, sizeof SquadTable);
  // Formation 0 is a real formation, so zeroed rows must be marked unused explicitly.
  for (Squad& squad : SquadTable) squad.formation = FORMATION_UNUSED;
}
