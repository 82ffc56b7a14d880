// PlayerRecord: new game, the save file, Continue, levels, rank, mercenaries
// and the units made from their templates.
#include "player/record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "services/messagebox.h"
#include "engine/random.h"
#include "gfx/archive.h"
#include "player/save_file.h"
#include "services/gamefile.h"
#include "services/game_folders.h"

PlayerRecord Player;
PlayerRecord ContinueCopy;
uint8_t HasContinue = 0;
uint8_t NewGameOffered = 1;
uint8_t PlayerRank = 0;

namespace {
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

// The bonus gold a rank asks for, lowest first.
constexpr int32_t RANK_THRESHOLDS[RANK_COUNT - 1] = {30, 150, 250, 350, 480, 580, 700, 800};
constexpr const char* RANK_LETTERS[RANK_COUNT] = {"?", "G", "F", "E", "D", "C", "B", "A", "S"};

// hp grows by this much with every level.
constexpr int HP_PER_LEVEL = 4;
constexpr int UNIT_MAX_HP = 255;

uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
}  // namespace

const Unit UnitTemplates[UNIT_TYPE_COUNT] = {
    Template(UF_PLAYER | UF_KORVEL, UT_PLAYER, 120, 1, 1, 1, 0),
    Template(UF_KORVEL, UT_KORVEL_GENERAL, 200, 20, 40, 20, 6),
    Template(UF_KORVEL, UT_KORVEL_CAPTAIN, 120, 15, 35, 10, 5),
    Template(UF_KORVEL, UT_KORVEL_SOLDIER, 80, 10, 30, 5, 3),
    Template(UF_KORVEL, UT_KORVEL_ARCHER, 50, 5, 16, 2, 4),
    Template(UF_ENEMD, UT_ENEMD_GENERAL, 200, 20, 40, 20, 10),
    Template(UF_ENEMD, UT_ENEMD_CAPTAIN, 120, 15, 35, 10, 9),
    Template(UF_ENEMD, UT_ENEMD_SOLDIER, 80, 10, 30, 5, 7),
    Template(UF_ENEMD, UT_ENEMD_ARCHER, 50, 5, 16, 2, 8),
};

int ValidateRecord() {
  if (RecordInReach(Player)) return 0;
  ShowMessage(0x80, PlayerText(BAD_SAVE_TEXT), "KORVEL");
  return 1;
}

void NewGame() {
  PlayerRank = 0;
  std::memset(&Player, 0, sizeof Player);
  std::memset(UnitTable, 0, sizeof UnitTable);
  Player.territory = 20;
  Player.level = 1;
  Player.expToNext = 100;
  Player.gold = 70;
  Player.bestBonusGold = 0;
  Player.soldiersHired = 8;
  Player.archersHired = 8;
  ResetMercenaries();
  // The starting kit counts as bought at full price, so it trades in at half.
  Player.sword = EquipmentTable[FIRST_SWORD_ROW];
  Player.sword.price /= 2;
  Player.shield = EquipmentTable[FIRST_SHIELD_ROW];
  Player.shield.price /= 2;
  MakeUnit(UT_PLAYER, &PlayerUnit);
}

// A save that failed to load is kept beside the game as k_save.bad (an older
// one is replaced), so the next save cannot destroy the player's only copy.
namespace {
void KeepDamagedSave() {
  std::string damaged = BuildDataPath(SAVE_FILE_NAME);
  std::string kept = BuildDataPath(BAD_SAVE_FILE_NAME);
  if (std::rename(damaged.c_str(), kept.c_str()) == 0) return;
  // rename cannot put a folder over a file or a file over a folder.
  std::error_code ec;
  std::filesystem::remove_all(kept, ec);
  std::rename(damaged.c_str(), kept.c_str());
}
}  // namespace

void LoadGame() {
  PlayerRecord loaded;
  SaveVerdict verdict = ReadSaveFile(BuildDataPath(SAVE_FILE_NAME), &loaded);
  if (verdict == SAVE_MISSING) return;
  if (verdict == SAVE_DAMAGED) {
    // Set aside first, so the message tells where the file already is; the
    // player would otherwise only find his level and gold gone.
    KeepDamagedSave();
    ShowMessage(0x80, PlayerText(DAMAGED_SAVE_TEXT), "KORVEL");
    NewGame();
  } else {
    Player = loaded;
    if (ValidateRecord() == 1) {
      KeepDamagedSave();
      NewGame();
    }
  }
  RememberContinue();
}

int SaveGame() {
  Player.savedMark = 1;
  RememberContinue();
  // Never truncate the old save before the new one is safely on the disk.
  if (WriteSaveFile(BuildDataPath(SAVE_FILE_NAME), &Player) != 0) {
    ShowMessage(0x80, PlayerText(SAVE_FAILED_TEXT), "KORVEL");
    return -1;
  }
  return 0;
}

void RememberContinue() {
  HasContinue = 1;
  ContinueCopy = Player;
}

void ResumeContinue() {
  Player = ContinueCopy;
  MakeUnit(UT_PLAYER, &PlayerUnit);
  PlayerUnit.maxHp = ClampByte(std::min(PlayerUnit.maxHp + HP_PER_LEVEL * Player.level - HP_PER_LEVEL, UNIT_MAX_HP));
  RefreshUnit(&PlayerUnit);
  ResetMercenaries();
}

void GainExperience(int32_t gained) {
  // Wide enough that no stored value and no gain can overflow the sums.
  int64_t r = static_cast<int64_t>(Player.expToNext) - gained;
  if (r > 0) {
    Player.expToNext = static_cast<int32_t>(std::min<int64_t>(r, MAX_EXP_TO_NEXT));
    return;
  }
  for (;;) {
    PlayerUnit.maxHp = ClampByte(std::min(PlayerUnit.maxHp + HP_PER_LEVEL, UNIT_MAX_HP));
    PlayerUnit.hp = PlayerUnit.maxHp;
    int level = Player.level + 1;
    if (level > MAX_LEVEL) {
      Player.level = MAX_LEVEL;
      Player.expToNext = MAX_EXP_TO_NEXT;
      return;
    }
    Player.level = static_cast<uint16_t>(level);
    r += 40 * level + 50;
    if (r >= MAX_EXP_TO_NEXT) {
      Player.expToNext = MAX_EXP_TO_NEXT;
      return;
    }
    if (r > 0) {
      Player.expToNext = static_cast<int32_t>(r);
      return;
    }
  }
}

void UpdateRank() {
  int rank = 0;
  for (int32_t threshold : RANK_THRESHOLDS) {
    if (Player.bestBonusGold >= threshold) ++rank;
  }
  PlayerRank = static_cast<uint8_t>(rank);
}

const char* RankLetter(int rank) { return RANK_LETTERS[std::clamp(rank, 0, RANK_COUNT - 1)]; }

void ResetMercenaries() {
  Player.soldiersLeft = Player.soldiersHired;
  Player.archersLeft = Player.archersHired;
  std::memset(SquadTable, 0, sizeof SquadTable);
  for (Squad& squad : SquadTable) squad.formation = FORMATION_UNUSED;
}

void MakeUnit(int32_t type, Unit* unit) {
  if (!unit) return;
  for (const Unit& row : UnitTemplates) {
    if (row.type == type) {
      *unit = row;
      break;
    }
  }
  unit->variant = static_cast<uint8_t>(GameRandom.Below(3));
  if (type == UT_KORVEL_GENERAL || type == UT_ENEMD_GENERAL) {
    int extra = 2 * std::min(Player.level - 1, 99);
    unit->maxHp = ClampByte(std::min(unit->maxHp + extra, UNIT_MAX_HP));
  }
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
  unit->poseFacing &= 0xF0;
  if (unit->flags & UF_PLAYER) {
    unit->attack = Player.sword.atk;
    unit->hitRate = static_cast<uint8_t>(Player.sword.rate);
    unit->defence = static_cast<uint8_t>(Player.shield.rate);
  }
}

void ResetPlayerState() {
  std::memset(&Player, 0, sizeof Player);
  std::memset(&ContinueCopy, 0, sizeof ContinueCopy);
  HasContinue = 0;
  NewGameOffered = 1;
  PlayerRank = 0;
  std::memset(UnitTable, 0, sizeof UnitTable);
  std::memset(SquadTable, 0, sizeof SquadTable);
}
