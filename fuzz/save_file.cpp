// The save file from arbitrary bytes: loading, validating and building the
// player's soldier from it must never crash or read out of bounds.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "player/record.h"

namespace {
const std::string& Folder() {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/korvel-fuzz-save-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = std::string(made ? made : "/tmp") + "/";
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
    std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  }
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Folder() + "k_save.dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  headless::Reset();  // forget the message boxes of earlier inputs
  ResetPlayerState();
  LoadGame();
  ResumeContinue();
  GainExperience(static_cast<int32_t>(size * 977));
  UpdateRank();
  return 0;
}
