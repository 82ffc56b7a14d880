// Palette expansion: one table lookup per pixel.
#include "platform/common/palette_expand.h"

namespace plat {

void ExpandFrame(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette, uint32_t* out,
                 int outPitch) {
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | (uint32_t{palette[3 * i]} << 16) | (uint32_t{palette[3 * i + 1]} << 8) |
                 palette[3 * i + 2];
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + static_cast<long>(y) * pitch;
    uint32_t* dst = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<long>(y) * outPitch);
    for (int x = 0; x < width; ++x) dst[x] = colours[src[x]];
  }
}

}  // namespace plat
