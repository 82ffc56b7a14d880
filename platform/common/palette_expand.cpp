// Palette expansion: one table lookup per frame pixel, however large it shows.
#include "platform/common/palette_expand.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace plat {
namespace {
uint32_t* RowAt(uint32_t* out, int outPitch, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<long>(y) * outPitch);
}

// One frame row, every pixel repeated Scale times.
template <int Scale>
void ExpandRow(const uint8_t* src, int width, const uint32_t* colours, uint32_t* dst) {
  for (int x = 0; x < width; ++x) {
    uint32_t c = colours[src[x]];
    for (int k = 0; k < Scale; ++k) *dst++ = c;
  }
}

void ExpandRowBy(int scale, const uint8_t* src, int width, const uint32_t* colours, uint32_t* dst) {
  switch (scale) {
    case 1:
      ExpandRow<1>(src, width, colours, dst);
      return;
    case 2:
      ExpandRow<2>(src, width, colours, dst);
      return;
    case 3:
      ExpandRow<3>(src, width, colours, dst);
      return;
    case 4:
      ExpandRow<4>(src, width, colours, dst);
      return;
    default:
      for (int x = 0; x < width; ++x) {
        uint32_t c = colours[src[x]];
        for (int k = 0; k < scale; ++k) *dst++ = c;
      }
  }
}

// a and b mixed, b weighing weight 256ths; each of the four bytes on its own.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  if (weight == 0 || a == b) return a;
  const uint32_t keep = 256 - weight;
  // Each byte's mix is at most 255 * 256, so the rounding half still fits.
  const uint32_t low = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t high =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) & 0xFF00FF00u;
  return low | high;
}

// Where one picture pixel samples the frame along one axis: between frame
// pixels a and b, b weighing weight 256ths.
struct Sample {
  int a = 0;
  int b = 0;
  uint32_t weight = 0;
};

// The samples of `shown` picture pixels over `size` frame pixels scaled up by
// `up`: a bilinear filter over the scaled-up frame, sampling at each picture
// pixel's centre and holding at the edges, as a graphics card's linear filter
// does. Two neighbours of the scaled-up frame mostly copy one frame pixel;
// only at a frame pixel's edge do they differ.
std::vector<Sample> SharpSamples(int size, int up, int shown) {
  std::vector<Sample> samples(static_cast<size_t>(shown));
  const int64_t scaled = static_cast<int64_t>(size) * up;
  for (int o = 0; o < shown; ++o) {
    // The centre of picture pixel o in the scaled-up frame, in 256ths, less
    // half a pixel: the distance past the centre of the pixel before it.
    int64_t at = (2 * int64_t{o} + 1) * scaled * 256 / (2 * int64_t{shown}) - 128;
    at = std::clamp<int64_t>(at, 0, (scaled - 1) * 256);
    const int64_t first = at >> 8;
    Sample& s = samples[static_cast<size_t>(o)];
    s.a = static_cast<int>(first / up);
    s.b = static_cast<int>(std::min<int64_t>(first + 1, scaled - 1) / up);
    s.weight = s.a == s.b ? 0 : static_cast<uint32_t>(at & 255);
  }
  return samples;
}

void FillPixels(uint32_t* out, int outPitch, int x, int y, int w, int h, uint32_t value) {
  if (w <= 0 || h <= 0) return;
  for (int row = y; row < y + h; ++row) std::fill_n(RowAt(out, outPitch, row) + x, w, value);
}
}  // namespace

void PaletteColours(const uint8_t* palette, PixelOrder order, uint32_t colours[256]) {
  // The bit each of red, green and blue starts at; alpha is the top byte in both.
  struct Shifts {
    int red, green, blue;
  };
  static_assert(std::endian::native == std::endian::little, "RGBA_BYTES is laid out for a little-endian machine");
  const Shifts s = order == PixelOrder::ARGB ? Shifts{16, 8, 0} : Shifts{0, 8, 16};
  for (int i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | (uint32_t{palette[3 * i]} << s.red) | (uint32_t{palette[3 * i + 1]} << s.green) |
                 (uint32_t{palette[3 * i + 2]} << s.blue);
}

void ExpandFrame(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette, uint32_t* out,
                 int outPitch, PixelOrder order) {
  uint32_t colours[256];
  PaletteColours(palette, order, colours);
  ExpandScaled(pixels, width, height, pitch, colours, out, outPitch, FrameRect{0, 0, width, height});
}

void ExpandScaled(const uint8_t* pixels, int width, int height, int pitch, const uint32_t* colours, uint32_t* out,
                  int outPitch, const FrameRect& to) {
  if (width <= 0 || height <= 0 || to.width <= 0 || to.height <= 0) return;
  const int scale = to.width / width;
  if (scale >= 1 && to.width == width * scale && to.height == height * scale) {
    const size_t rowBytes = static_cast<size_t>(to.width) * sizeof(uint32_t);
    for (int y = 0; y < height; ++y) {
      uint32_t* first = RowAt(out, outPitch, to.y + y * scale) + to.x;
      ExpandRowBy(scale, pixels + static_cast<long>(y) * pitch, width, colours, first);
      for (int k = 1; k < scale; ++k) std::memcpy(RowAt(out, outPitch, to.y + y * scale + k) + to.x, first, rowBytes);
    }
    return;
  }
  // Any other size (a screen smaller than the frame): each picture pixel
  // takes the frame pixel it falls on.
  std::vector<int> column(static_cast<size_t>(to.width));
  for (int x = 0; x < to.width; ++x) column[static_cast<size_t>(x)] = static_cast<int>(static_cast<long>(x) * width / to.width);
  for (int y = 0; y < to.height; ++y) {
    const uint8_t* src = pixels + static_cast<long>(y) * height / to.height * pitch;
    uint32_t* dst = RowAt(out, outPitch, to.y + y) + to.x;
    for (int x = 0; x < to.width; ++x) dst[x] = colours[src[column[static_cast<size_t>(x)]]];
  }
}

void ExpandSharp(const uint8_t* pixels, int width, int height, int pitch, const uint32_t* colours, uint32_t* out,
                 int outPitch, const FrameRect& to, int up) {
  if (width <= 0 || height <= 0 || to.width <= 0 || to.height <= 0) return;
  if (up < 1) up = 1;
  if (to.width == width * up && to.height == height * up) {
    ExpandScaled(pixels, width, height, pitch, colours, out, outPitch, to);
    return;
  }
  // The tables change only with the rectangle, which changes only when the
  // screen does.
  static thread_local std::vector<Sample> across, down;
  static thread_local int madeFor[5] = {0, 0, 0, 0, 0};
  const int key[5] = {width, height, to.width, to.height, up};
  if (!std::equal(key, key + 5, madeFor)) {
    across = SharpSamples(width, up, to.width);
    down = SharpSamples(height, up, to.height);
    std::copy(key, key + 5, madeFor);
  }
  for (int y = 0; y < to.height; ++y) {
    const Sample& row = down[static_cast<size_t>(y)];
    const uint8_t* upper = pixels + static_cast<long>(row.a) * pitch;
    const uint8_t* lower = pixels + static_cast<long>(row.b) * pitch;
    uint32_t* dst = RowAt(out, outPitch, to.y + y) + to.x;
    for (int x = 0; x < to.width; ++x) {
      const Sample& col = across[static_cast<size_t>(x)];
      uint32_t c = Mix(colours[upper[col.a]], colours[upper[col.b]], col.weight);
      if (row.weight != 0) c = Mix(c, Mix(colours[lower[col.a]], colours[lower[col.b]], col.weight), row.weight);
      dst[x] = c;
    }
  }
}

void FillOutside(uint32_t* out, int outWidth, int outHeight, int outPitch, const FrameRect& to, uint32_t value) {
  // Clip the rectangle to the picture; what it leaves out is bar.
  int x0 = std::clamp(to.x, 0, outWidth), x1 = std::clamp(to.x + to.width, 0, outWidth);
  int y0 = std::clamp(to.y, 0, outHeight), y1 = std::clamp(to.y + to.height, 0, outHeight);
  if (x1 <= x0 || y1 <= y0) {
    FillPixels(out, outPitch, 0, 0, outWidth, outHeight, value);
    return;
  }
  FillPixels(out, outPitch, 0, 0, outWidth, y0, value);
  FillPixels(out, outPitch, 0, y1, outWidth, outHeight - y1, value);
  FillPixels(out, outPitch, 0, y0, x0, y1 - y0, value);
  FillPixels(out, outPitch, x1, y0, outWidth - x1, y1 - y0, value);
}

}  // namespace plat
