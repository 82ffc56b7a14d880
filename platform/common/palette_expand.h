// Expanding an 8-bit frame through its palette into 32-bit pixels.
#pragma once
#include <cstdint>

namespace plat {
// out receives width x height pixels (0xFFRRGGBB), outPitch bytes per row.
void ExpandFrame(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette, uint32_t* out,
                 int outPitch);
}
