// A small valid bank the bank fuzz targets patch, so their inputs reach the
// row and run walks instead of stopping at the frame table.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz_v12 {
using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes* b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes* b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Two frames and one palette: a 4 x 3 frame with one stored row and a 3 x 2
// frame with an empty row and a full one.
inline Bytes MakeTemplate() {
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

// The image an input stands for: an odd first byte makes the rest
// (position, value) patches over the template; an even one is a whole image.
inline Bytes ImageFromInput(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  if (data[0] & 1) {
    static const Bytes base = MakeTemplate();
    Bytes image = base;
    for (size_t i = 1; i + 2 < size; i += 3) image[(data[i] | (data[i + 1] << 8)) % image.size()] = data[i + 2];
    return image;
  }
  return Bytes(data + 1, data + size);
}
}  // namespace fuzz_v12
