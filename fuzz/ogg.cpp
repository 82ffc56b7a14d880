// The Ogg Vorbis decoder on arbitrary bytes: the memory reader never leaves
// the file, a bad stream gives 0, and nothing it says can make the decoder
// ask for absurd amounts of memory.
#include <cstdint>

#include "fuzz/sound_fuzz.h"
#include "sound/music.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return OpenSoundForFuzzing(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t* file = ExactCopy(data, size);
  if (!file) return 0;
  DecodeOggToSlot(MUSIC_SLOT, file, static_cast<uint32_t>(size));
  return 0;
}
