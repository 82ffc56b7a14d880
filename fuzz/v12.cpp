// Fuzzes V12IsSound, then walks every row and run of every frame of an image
// it accepts, both the way the clipped blitters do (to the right edge) and the
// way the unclipped ones do (to the end of the body). An input whose first
// byte is even is a whole .v12 image; an odd one is (position, value) patches
// over a small valid bank.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/archive.h"
#include "gfx/v12.h"

namespace {
using Bytes = std::vector<uint8_t>;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put16(Bytes* b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes* b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Two frames and one palette: a 4 x 3 frame with one stored row and a 3 x 2
// frame with an empty row and a full one.
Bytes MakeTemplate() {
  Bytes b = {0, 0, 0, 0, 0, 0};
  Put16(&b, 2);
  size_t table = b.size();
  Put32(&b, 0);
  Put32(&b, 0);
  for (int i = 0; i < 768; ++i) b.push_back(static_cast<uint8_t>(i));
  auto header = [&](uint32_t w, uint32_t h, uint32_t top, uint32_t bottom) {
    Put32(&b, 0);
    Put16(&b, w);
    Put16(&b, h);
    Put16(&b, 0);
    b.insert(b.end(), {0, static_cast<uint8_t>(top), static_cast<uint8_t>(bottom), 0, 0, 0});
  };
  auto offset = [&](size_t slot) {
    auto v = static_cast<uint32_t>(b.size());
    std::memcpy(&b[table + 4 * slot], &v, 4);
  };
  offset(0);
  header(4, 3, 1, 1);
  b.insert(b.end(), {13, 0, 0, 0, 2, 0, 1, 2, 1, 0, 1, 0, 3, 0, 0});
  offset(1);
  header(3, 2, 0, 0);
  b.insert(b.end(), {0, 0, 9, 0, 0, 0, 3, 0, 4, 5, 6, 0, 0});
  return b;
}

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
  Bytes image;
  if (data[0] & 1) {
    static const Bytes base = MakeTemplate();
    image = base;
    for (size_t i = 1; i + 2 < size; i += 3) image[(data[i] | (data[i + 1] << 8)) % image.size()] = data[i + 2];
  } else {
    image.assign(data + 1, data + size);
  }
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
