// MemBlock and PixelBuffer.
#include "gfx/surface.h"

#include <cstdlib>
#include <cstring>

#include "services/errors.h"

// MemBlock frees its malloc'ed memory only when Adopt has not marked it BORROWED; a borrowed block
// is just forgotten. PixelBuffer keeps width times height bytes in a MemBlock and hands them out
// as a Surface.
void MemBlock::Free() {
  if (!Borrowed() && data) std::free(data);
  data = nullptr;
  size = 0;
  flags = 0;
}

int MemBlock::Alloc(int32_t bytes) {
  if (!Borrowed() && data && size == bytes) {
    flags = 0;
    return 0;
  }
  Free();
  if (bytes < 0) {
    NoteOutOfMemory();
    return -1;
  }
  // Sizes are rounded up to a multiple of 8 (13 bytes allocate 16), and a request of 0 still
  // allocates 8 bytes.
  size_t rounded = (static_cast<size_t>(bytes) + 7) & ~static_cast<size_t>(7);
  data = static_cast<uint8_t*>(std::malloc(rounded ? rounded : 8));
  if (!data) {
    NoteOutOfMemory();
    return -1;
  }
  size = bytes;
  flags = 0;
  return 0;
}

void MemBlock::Adopt(uint8_t* memory, int32_t bytes) {
  Free();
  data = memory;
  size = bytes;
  flags = BORROWED;
}

int PixelBuffer::Create(int w, int h) {
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
  return pixels.Alloc(w * h);
}

void PixelBuffer::GetSurface(Surface* out) const {
  *out = Surface{pixels.data, 0, 0, width, height, pitch};
}

void PixelBuffer::Fill(uint8_t value) {
  if (pixels.data && width > 0 && height > 0) std::memset(pixels.data, value, static_cast<size_t>(width) * height);
}
