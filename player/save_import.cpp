// Judging a save brought in from elsewhere. A refused save is never written
// over the player's own, so the words say that it was not loaded and that his
// save stays as it is; their first lines are the start-up's own.
#include "player/save_import.h"

#include "player/save_file.h"
#include "services/language.h"

namespace {
constexpr const char* DAMAGED_SAVE_REFUSED_TEXT =
    PlayerTextMark("SAVEデータが壊れていました！\n読み込まずに、今のSAVEデータをそのまま残します。");
constexpr const char* OUT_OF_REACH_SAVE_REFUSED_TEXT =
    PlayerTextMark("SAVEデータに不正な値が含まれていました！\n読み込まずに、今のSAVEデータをそのまま残します。");
}  // namespace

int KorvelCheckSave(const char* path) {
  PlayerRecord unused;
  return ReadSaveFile(path ? path : "", &unused);
}

const char* KorvelSaveRefusal(int verdict) {
  if (verdict == SAVE_GOOD) return "";
  if (verdict == SAVE_OUT_OF_REACH) return PlayerText(OUT_OF_REACH_SAVE_REFUSED_TEXT);
  return PlayerText(DAMAGED_SAVE_REFUSED_TEXT);
}
