// LoadWave on arbitrary bytes: whatever the image holds, the loader reads only
// inside it, and a slot it fills can be played and stopped.
#include <cstdint>

#include "fuzz/sound_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return OpenSoundForFuzzing(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t* image = ExactCopy(data, size);
  if (!image) return 0;
  if (LoadWave(1, image, static_cast<uint32_t>(size)) == 0) {
    PlaySlot(1, 1);
    StopSlot(1);
  }
  return 0;
}
