// LoadWave on arbitrary bytes: whatever the image holds, the loader reads only
// inside it, and a slot it fills can be played and stopped.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sound/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The slots are released before the mixer's tables go away, as the game
  // does on its way out; the leak check at exit then sees only real leaks.
  std::atexit(ReleaseSound);
  return InitSound() == 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // An exact-size copy, so any read past the end is caught.
  uint8_t* image = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (!image) return 0;
  if (size) std::memcpy(image, data, size);
  if (LoadWave(1, image, static_cast<uint32_t>(size)) == 0) {
    PlaySlot(1, 1);
    StopSlot(1);
  }
  return 0;
}
