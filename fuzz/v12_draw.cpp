// Arbitrary bytes attached as a bank and drawn with every operation into a
// small target: no read or write may leave the bank or the target.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/framebuffer.h"
#include "gfx/v12.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static bool tablesBuilt = false;
  if (!tablesBuilt) {
    BuildColourTables();
    tablesBuilt = true;
  }
  // The first two bytes place the frames; the rest is the bank.
  const int x = static_cast<int8_t>(data[0]);
  const int y = static_cast<int8_t>(data[1]);
  auto* block = static_cast<uint8_t*>(std::malloc(size - 2 ? size - 2 : 1));
  if (!block) return 0;
  std::memcpy(block, data + 2, size - 2);
  CV12 bank;
  bank.Attach(block, static_cast<int32_t>(size - 2));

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
    (void)bank.FrameInfo(f);
  }
  return 0;
}
