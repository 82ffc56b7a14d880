// PlayerRecord: new game, the save file, Continue, levels, rank and the
// mercenaries left.
#include "player/record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "services/messagebox.h"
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
// The bonus gold a rank asks for, lowest first.
constexpr int32_t RANK_THRESHOLDS[RANK_COUNT - 1] = {30, 150, 250, 350, 480, 580, 700, 800};
constexpr const char* RANK_LETTERS[RANK_COUNT] = {"?", "G", "F", "E", "D", "C", "B", "A", "S"};

}  // namespace

int PlayerMaxHp(int level) { return std::clamp<int>(PLAYER_BASE_HP + HP_PER_LEVEL * level - HP_PER_LEVEL, 0, UNIT_MAX_HP); }

int ValidateRecord() {
  if (RecordInReach(Player)) return 0;
  ShowMessage(0x80, PlayerText(BAD_SAVE_TEXT), "KORVEL");
  return 1;
}

void NewGame() {
  PlayerRank = 0;
  std::memset(&Player, 0, sizeof Player);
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

bool LoadGame() {
  PlayerRecord loaded;
  SaveVerdict verdict = ReadSaveFile(BuildDataPath(SAVE_FILE_NAME), &loaded);
  if (verdict == SAVE_MISSING) return false;
  bool renewed = false;
  if (verdict == SAVE_DAMAGED) {
    // Set aside first, so the message tells where the file already is; the
    // player would otherwise only find his level and gold gone.
    KeepDamagedSave();
    ShowMessage(0x80, PlayerText(DAMAGED_SAVE_TEXT), "KORVEL");
    NewGame();
    renewed = true;
  } else {
    Player = loaded;
    if (ValidateRecord() == 1) {
      KeepDamagedSave();
      NewGame();
      renewed = true;
    }
  }
  RememberContinue();
  return renewed;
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

PlayerRecord RecordAsSaved() {
  PlayerRecord saved = Player;
  saved.savedMark = 1;
  saved.checksum = RecordChecksum(saved);
  return saved;
}

void RememberContinue() {
  HasContinue = 1;
  ContinueCopy = Player;
}

void ResumeContinue() {
  Player = ContinueCopy;
  ResetMercenaries();
}

int GainExperience(int32_t gained) {
  // Wide enough that no stored value and no gain can overflow the sums.
  int64_t r = static_cast<int64_t>(Player.expToNext) - gained;
  if (r > 0) {
    Player.expToNext = static_cast<int32_t>(std::min<int64_t>(r, MAX_EXP_TO_NEXT));
    return 0;
  }
  // Every pass is a level-up of the soldier, the one that finds the level
  // already at its limit too.
  for (int levelUps = 1;; ++levelUps) {
    int level = Player.level + 1;
    if (level > MAX_LEVEL) {
      Player.level = MAX_LEVEL;
      Player.expToNext = MAX_EXP_TO_NEXT;
      return levelUps;
    }
    Player.level = static_cast<uint16_t>(level);
    r += 40 * level + 50;
    if (r >= MAX_EXP_TO_NEXT) {
      Player.expToNext = MAX_EXP_TO_NEXT;
      return levelUps;
    }
    if (r > 0) {
      Player.expToNext = static_cast<int32_t>(r);
      return levelUps;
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
}

void ResetPlayerState() {
  std::memset(&Player, 0, sizeof Player);
  std::memset(&ContinueCopy, 0, sizeof ContinueCopy);
  HasContinue = 0;
  NewGameOffered = 1;
  PlayerRank = 0;
}
