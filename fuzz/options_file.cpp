// The options file from arbitrary bytes: reading it must never crash, and the
// flags it yields are the ones the game acts on.
#include <cstdint>

#include "fuzz/fuzz_folder.h"
#include "platform/headless/headless.h"
#include "player/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(OPTIONS_FILE_NAME, data, size)) return 0;
  headless::Reset();  // forget the message boxes of earlier inputs
  uint8_t flags = ReadOptions();
  if (flags != OptionFlags) __builtin_trap();
  return 0;
}
