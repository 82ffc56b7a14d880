// A presented frame in a real window: palette expansion, the upload, the
// whole-multiple scaling and the bars, at 1x, 2x and 3x, through the graphics
// card's renderer (gpu; on a machine without one, the software rasteriser)
// and written straight into the window (software). Needs a display big
// enough for a 3x window, e.g.
//   Xvfb :5 -screen 0 2560x1600x24 & DISPLAY=:5 build/bench/bench/bench_present_window
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/platform.h"

static void BM_PresentInWindow(benchmark::State& state) {
  int scale = static_cast<int>(state.range(0));
  auto present = static_cast<plat::PresentPath>(state.range(1));
  plat::SetDisplayChoice(plat::DisplayChoice{scale, false, present});
  if (!plat::OpenWindow("KORVEL present", 0, 0, 640, 480, true)) {
    state.SkipWithError("no window: is there a display?");
    return;
  }
  if (plat::CurrentDisplayChoice().scale != scale) {
    plat::CloseWindow();
    state.SkipWithError("the display is too small for this scale");
    return;
  }
  std::vector<uint8_t> frame(640 * 480);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 640);
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 5);
  for (auto _ : state) {
    plat::Present(frame.data(), 640, 480, 640, palette.data());
    plat::PollEvents();
  }
  plat::CloseWindow();
  state.SetLabel(std::to_string(640 * scale) + "x" + std::to_string(480 * scale) +
                 (present == plat::PRESENT_GPU ? " gpu" : " software"));
}
BENCHMARK(BM_PresentInWindow)
    ->ArgsProduct({{1, 2, 3}, {plat::PRESENT_GPU, plat::PRESENT_SOFTWARE}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();
