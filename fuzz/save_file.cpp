// The save file from arbitrary bytes: finishing it as an interrupted save,
// loading, validating and building the player's soldier from it must never
// crash or read out of bounds.
#include <cstdint>

#include "fuzz/fuzz_folder.h"
#include "platform/headless/headless.h"
#include "player/record.h"
#include "player/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile("k_save.dat", data, size)) return 0;
  // The same bytes as a save killed between its flush and its rename.
  if (!WriteFuzzFile("k_save.dat.new", data, size)) return 0;
  headless::Reset();  // forget the message boxes of earlier inputs
  ResetPlayerState();
  FinishInterruptedSave();
  LoadGame();
  ResumeContinue();
  GainExperience(static_cast<int32_t>(size * 977));
  UpdateRank();
  return 0;
}
