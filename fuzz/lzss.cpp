// Fuzzes LzssDecode: any stream, any output bound, never a write past it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gfx/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the output bound; the rest is the stream.
  uint32_t capacity = static_cast<uint32_t>(data[0] | (data[1] << 8));
  const uint8_t* stream = data + 2;
  auto length = static_cast<uint32_t>(size - 2);
  // An exact-size heap block, so a write past the bound is caught.
  auto* out = static_cast<uint8_t*>(std::malloc(capacity ? capacity : 1));
  uint32_t n = LzssDecode(length, stream, out, capacity);
  if (n > capacity) std::abort();
  bool exact = LzssDecodeExact(length, stream, out, capacity);
  if (exact && n != capacity) std::abort();
  std::free(out);
  return 0;
}
