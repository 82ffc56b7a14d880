// The Ogg Vorbis decoder on arbitrary bytes: the memory reader never leaves
// the file, a bad stream gives 0, and nothing it says can make the decoder
// ask for absurd amounts of memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sound/music.h"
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
  uint8_t* file = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (!file) return 0;
  if (size) std::memcpy(file, data, size);
  DecodeOggToSlot(MUSIC_SLOT, file, static_cast<uint32_t>(size));
  return 0;
}
