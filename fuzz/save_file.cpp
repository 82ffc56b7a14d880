// The save file from arbitrary bytes: loading, validating and building the
// player's soldier from it must never crash or read out of bounds.
#include <cstdint>

#include "fuzz/fuzz_folder.h"
#include "platform/headless/headless.h"
#include "player/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile("k_save.dat", data, size)) return 0;
  headless::Reset();  // forget the message boxes of earlier inputs
  ResetPlayerState();
  LoadGame();
  ResumeContinue();
  GainExperience(static_cast<int32_t>(size * 977));
  UpdateRank();
  return 0;
}
