// The per-frame present: expanding a 640 x 480 8-bit frame through the palette.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/common/palette_expand.h"

// Times palette expansion of one 640 x 480 frame into 32-bit ARGB pixels, over a varied frame and
// a 768-byte palette.
static void BM_ExpandFrame(benchmark::State& state) {
  std::vector<uint8_t> frame(640 * 480);
  // Mixing in i / 640 shifts the pattern each row, so index values vary within and across rows.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 640);
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i);
  std::vector<uint32_t> out(640 * 480);
  for (auto _ : state) {
    // The source pitch is 640 bytes; the output pitch is 640 * 4 bytes, since each output pixel is
    // a uint32_t.
    plat::ExpandFrame(frame.data(), 640, 480, 640, palette.data(), out.data(), 640 * 4, plat::PixelOrder::ARGB);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Counts one byte per source pixel (307200 per iteration), not the 4-byte output.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_ExpandFrame);

// The yardstick: copying the 32-bit frame once.
static void BM_CopyExpandedFrame(benchmark::State& state) {
  std::vector<uint32_t> in(640 * 480, 0xFF102030u), out(640 * 480);
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * 4);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Counts pixels as BM_ExpandFrame does, so the two rates compare per pixel though four times as
  // many bytes are copied.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_CopyExpandedFrame);
