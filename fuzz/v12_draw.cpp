// Banks from arbitrary bytes, checked or not, drawn with every operation into
// a small target: no read or write may leave the bank or the target. Inputs
// take the shape of the bank walk's (whole images, or patches over a small
// valid bank); the position comes from the input's length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/v12_template.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  static bool tablesBuilt = false;
  if (!tablesBuilt) {
    BuildColourTables();
    tablesBuilt = true;
  }
  fuzz_v12::Bytes image = fuzz_v12::ImageFromInput(data, size);
  // An exact-size heap block, so any read past the image is caught.
  auto* block = static_cast<uint8_t*>(std::malloc(image.empty() ? 1 : image.size()));
  if (!block) return 0;
  if (!image.empty()) std::memcpy(block, image.data(), image.size());
  CV12 bank;
  bank.Attach(block, static_cast<int32_t>(image.size()));

  const int x = static_cast<int>(size % 41) - 20;
  const int y = static_cast<int>(size / 41 % 31) - 15;
  std::vector<uint8_t> pixels(64 * 48, 16);
  Surface target{pixels.data(), 0, 0, 64, 48, 64};
  Surface clip{pixels.data(), 5, 3, 50, 40, 64};
  const int frames = bank.NumFrames() < 32 ? bank.NumFrames() : 32;
  for (int f = 0; f < frames; ++f) {
    bank.Draw(&target, &clip, x, y, f);
    bank.DrawMapped(&target, &target, x, y, f, ShadeTable[3]);
    bank.DrawShadow(&target, &clip, x, y, f, TintTable[1]);
    bank.DrawFast(&target, x, y, f);
    bank.DrawScaled(33, 21, &target, x, y, f);
    bank.DrawScaledCentred(70, 90, &target, x, y, f);
    (void)bank.Palette(bank.FrameInfo(f).palette);
  }
  return 0;
}
