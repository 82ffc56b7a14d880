// The save file's writer, its reader and its judge of what play can reach,
// and the finishing of a save interrupted before its rename.
#include "player/save_file.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "services/gamefile.h"
#include "gfx/archive.h"
#include "player/file_replace.h"
#include "services/game_folders.h"

namespace {
// Korvel's territory in percent.
constexpr int TERRITORY_MIN = 0;
constexpr int TERRITORY_MAX = 100;

// The highest a figure of row gets in an offer: raised by spread - 1 percent.
template <typename Figure>
bool FigureInReach(Figure value, Figure base, uint8_t spread) {
  int top = spread == 0 ? 0 : spread - 1;
  return value >= base && value <= RaiseFigure(base, top);
}

// When both stamps are known, a save written after the leftover (put back by
// hand, say) wins over it.
bool OlderThan(const char* path, const char* other) {
  struct stat a {}, b {};
  if (::stat(path, &a) != 0 || ::stat(other, &b) != 0) return false;
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec < b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}
}  // namespace

bool EquipmentInReach(const EquipmentEntry& item, uint16_t kind) {
  // Everything worn was once a row of the table, bought from an offer whose
  // figures rose by a few percent, and kept at half the price paid.
  for (const EquipmentEntry& row : EquipmentTable) {
    if (row.kind != kind || std::strncmp(item.name, row.name, sizeof row.name) != 0) continue;
    return item.kind == row.kind && item.rarity == row.rarity && item.spread == row.spread &&
           FigureInReach(item.rate, row.rate, row.spread) && FigureInReach(item.atk, row.atk, row.spread) &&
           item.price >= row.price / 2 && item.price <= RaisePrice(row.price, row.spread == 0 ? 0 : row.spread - 1) / 2;
  }
  return false;
}

bool RecordInReach(const PlayerRecord& r) {
  // Padding, the saved mark, reservedB and the war count are not judged: the
  // game never reads them, and every war count is reachable.
  return r.level >= 1 && r.level <= MAX_LEVEL && r.expToNext >= 1 && r.expToNext <= MAX_EXP_TO_NEXT &&
         r.gold >= 0 && r.gold <= MAX_GOLD && EquipmentInReach(r.sword, EQUIP_SWORD) &&
         EquipmentInReach(r.shield, EQUIP_SHIELD) && r.soldiersHired <= MAX_HIRED && r.archersHired <= MAX_HIRED &&
         r.soldiersLeft <= r.soldiersHired && r.archersLeft <= r.archersHired && r.territory >= TERRITORY_MIN &&
         r.territory <= TERRITORY_MAX && r.bestBonusGold >= 0 && r.bestBonusGold <= MAX_BEST_BONUS_GOLD &&
         r.reservedA <= MAX_RESERVED_A;
}

int WriteSaveFile(const char* path, PlayerRecord* record) {
  record->checksum = RecordChecksum(*record);
  return ReplaceFile(path, record, RECORD_SIZE);
}

SaveVerdict ReadSaveFile(const char* path, PlayerRecord* record) {
  GameFile file;
  if (file.Open(path, FILE_READ) != 0) return SAVE_MISSING;
  // The game writes exactly 88 bytes; a file of any other length (cut short,
  // grown, or a folder in its place) is not a save it made.
  PlayerRecord loaded{};
  const bool whole = file.Size() == RECORD_SIZE && file.Read(&loaded, RECORD_SIZE) == 1;
  file.Close();
  if (!whole || RecordChecksum(loaded) != loaded.checksum) return SAVE_DAMAGED;
  *record = loaded;
  return RecordInReach(loaded) ? SAVE_GOOD : SAVE_OUT_OF_REACH;
}

bool FinishInterruptedSave() {
  std::string save = BuildDataPath(SAVE_FILE_NAME);
  std::string leftover = save + REPLACEMENT_SUFFIX;
  // Only a replacement that is a whole, good save is the one that was asked
  // for; anything less is a write cut short, which the next save overwrites.
  PlayerRecord unused;
  if (ReadSaveFile(leftover.c_str(), &unused) != SAVE_GOOD) return false;
  if (OlderThan(leftover.c_str(), save.c_str())) return false;
  return RenameReplacement(save.c_str()) == 0;
}
