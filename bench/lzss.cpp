// LzssDecode throughput on a bank-like picture and on random-ish bytes, next
// to a plain copy of the same output.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/archive.h"

namespace {
using Bytes = std::vector<uint8_t>;

// A packer good enough for benchmark input, in the archive's format: at each
// byte, the longer of a run of the previous byte and a copy of the row above.
Bytes Pack(const Bytes& data, size_t rowLength) {
  Bytes out;
  size_t flagAt = 0;
  int used = 8;
  auto start = [&] {
    if (used == 8) {
      flagAt = out.size();
      out.push_back(0);
      used = 0;
    }
  };
  auto matchLength = [&](size_t i, size_t distance) {
    size_t n = 0;
    while (i >= distance && i + n < data.size() && n < 18 && data[i + n] == data[i + n - distance]) ++n;
    return n;
  };
  size_t i = 0;
  while (i < data.size()) {
    size_t best = 0;
    size_t distance = 0;
    for (size_t d : {size_t{1}, rowLength}) {
      size_t n = matchLength(i, d);
      if (n > best) {
        best = n;
        distance = d;
      }
    }
    start();
    if (best >= 3) {
      // Byte i is written at ring slot (4078 + i) mod 4096.
      auto pos = static_cast<uint32_t>((4078 + i - distance) & 4095);
      out.push_back(static_cast<uint8_t>(pos & 0xFF));
      out.push_back(static_cast<uint8_t>(((pos >> 4) & 0xF0) | (best - 3)));
      i += best;
    } else {
      out[flagAt] |= static_cast<uint8_t>(1u << used);
      out.push_back(data[i]);
      ++i;
    }
    ++used;
  }
  return out;
}

// Rows of a 640 x 480 picture: transparent spans and short colour runs, as a
// background bank frame is.
Bytes Picture() {
  Bytes b(640 * 480);
  for (size_t y = 0; y < 480; ++y)
    for (size_t x = 0; x < 640; ++x) b[y * 640 + x] = static_cast<uint8_t>(((x / 24 + y / 16) % 3 == 0) ? 0 : 16 + (x / 6 + y / 5) % 90);
  return b;
}

Bytes Noise() {
  Bytes b(640 * 480);
  uint32_t x = 12345;
  for (auto& v : b) {
    x = x * 1103515245 + 12345;
    v = static_cast<uint8_t>(x >> 16);
  }
  return b;
}

void Decode(benchmark::State& state, const Bytes& plain) {
  Bytes packed = Pack(plain, 640);
  Bytes out(plain.size());
  for (auto _ : state) {
    uint32_t n = LzssDecode(static_cast<uint32_t>(packed.size()), packed.data(), out.data(), static_cast<uint32_t>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  if (out != plain) state.SkipWithError("decoded bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(plain.size());
}

void Copy(benchmark::State& state, const Bytes& plain) {
  Bytes out(plain.size());
  for (auto _ : state) {
    uint8_t* target = out.data();
    benchmark::DoNotOptimize(target);
    std::memcpy(target, plain.data(), plain.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_LzssDecodePicture(benchmark::State& state) { Decode(state, Picture()); }
void BM_LzssDecodeNoise(benchmark::State& state) { Decode(state, Noise()); }
void BM_CopyPicture(benchmark::State& state) { Copy(state, Picture()); }
}  // namespace

BENCHMARK(BM_LzssDecodePicture);
BENCHMARK(BM_LzssDecodeNoise);
BENCHMARK(BM_CopyPicture);
