// Fuzzes V12IsSound, then walks every row and run of every frame of an image
// it accepts, as the blitters do, within the image's own bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gfx/archive.h"
#include "gfx/v12.h"

namespace {
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  auto* image = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(image, data, size);
  if (!V12IsSound(image, static_cast<uint32_t>(size))) {
    std::free(image);
    return 0;
  }
  CV12 bank;
  bank.Attach(image, static_cast<int32_t>(size));
  volatile uint32_t sum = 0;
  for (int f = 0; f < bank.NumFrames(); ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    sum += bank.Palette(info.palette)[767];
    const uint8_t* row = bank.FirstRow(f);
    if (!row) continue;
    for (int y = info.top; y < info.height - info.bottom; ++y) {
      uint32_t length = Read16(row);
      const uint8_t* body = row + 2;
      row = body + length;
      if (length == 0) continue;
      // The clipped walk: stop at the right edge.
      uint32_t column = Read16(body);
      uint32_t pos = 2;
      while (column < info.width) {
        uint32_t count = Read16(body + pos);
        for (uint32_t k = 0; k < count; ++k) sum += body[pos + 2 + k];
        column += count + Read16(body + pos + 2 + count);
        pos += 4 + count;
      }
      // The unclipped walk: stop when the body is used up.
      column = Read16(body);
      pos = 2;
      while (pos < length) {
        uint32_t count = Read16(body + pos);
        column += count + Read16(body + pos + 2 + count);
        pos += 4 + count;
      }
      if (column != info.width) std::abort();
    }
  }
  return 0;
}
