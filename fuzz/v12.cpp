// Fuzzes V12IsSound, then walks every row and run of every frame of an image
// it accepts, both the way the clipped blitters do (to the right edge) and the
// way the unclipped ones do (to the end of the body). An input whose first
// byte is even is a whole .v12 image; an odd one is (position, value) patches
// over a small valid bank.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/v12_template.h"
#include "gfx/archive.h"
#include "gfx/bytes.h"
#include "gfx/v12.h"

namespace {
using fuzz_v12::Bytes;

// Where the walk's sum goes, so the reads are not optimised away.
volatile uint32_t Sink;

void Walk(const CV12& bank) {
  uint32_t sum = 0;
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
      uint32_t column = Read16(body);
      uint32_t pos = 2;
      while (column < info.width) {
        uint32_t count = Read16(body + pos);
        for (uint32_t k = 0; k < count; ++k) sum += body[pos + 2 + k];
        column += count + Read16(body + pos + 2 + count);
        pos += 4 + count;
      }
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
  Sink = sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  Bytes image = fuzz_v12::ImageFromInput(data, size);
  // An exact-size heap block, so any read past the image is caught.
  auto* block = static_cast<uint8_t*>(std::malloc(image.empty() ? 1 : image.size()));
  if (!image.empty()) std::memcpy(block, image.data(), image.size());
  if (!V12IsSound(block, static_cast<uint32_t>(image.size()))) {
    std::free(block);
    return 0;
  }
  CV12 bank;
  bank.Attach(block, static_cast<int32_t>(image.size()));
  Walk(bank);
  return 0;
}
