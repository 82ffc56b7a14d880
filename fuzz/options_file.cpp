// The options file from arbitrary bytes: reading it must never crash, and the
// flags it yields are always a byte the game can act on.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "player/options.h"

namespace {
const std::string& Folder() {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/korvel-fuzz-opt-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = std::string(made ? made : "/tmp") + "/";
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
    std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  }
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Folder() + OPTIONS_FILE_NAME;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  headless::Reset();  // forget the message boxes of earlier inputs
  uint8_t flags = ReadOptions();
  if (flags != OptionFlags) __builtin_trap();
  return 0;
}
