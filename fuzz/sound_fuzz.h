// What the sound readers' fuzz targets share: the mixer opened once on SDL's
// silent driver, and each input as an exact-size block of its own.
#pragma once
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sound/sound.h"

// For LLVMFuzzerInitialize: 0 once the sound output is open.
inline int OpenSoundForFuzzing() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The slots are released before the mixer's tables go away, as the game
  // does on its way out; the leak check at exit then sees only real leaks.
  std::atexit(ReleaseSound);
  return InitSound() == 0 ? 0 : 1;
}

// A malloc'ed copy of exactly size bytes, which the reader takes over, so any
// read past the end is caught; null for inputs over a megabyte, which no
// sound of the game comes near.
inline uint8_t* ExactCopy(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return nullptr;
  uint8_t* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (block && size) std::memcpy(block, data, size);
  return block;
}
