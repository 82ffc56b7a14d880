// Writing the frame into the window's own pixels: every pixel of the target
// rectangle shows the frame pixel it covers, in the palette's colour, at whole
// multiples and shrunk; the bars around it and nothing else get the bar value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/common/palette_expand.h"

namespace {
using plat::FrameRect;

// A small frame stands in for 640 x 480: the code takes any size. Rows are
// padded (pitch > width) on both sides to catch a stride mixed up with a width.
constexpr int W = 7, H = 5, PITCH = 9;

struct Picture {
  int width, height, pitchPixels;
  std::vector<uint32_t> pixels;
  Picture(int w, int h) : width(w), height(h), pitchPixels(w + 3), pixels(static_cast<size_t>(pitchPixels) * (h + 1), 0xDEADBEEF) {}
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * pitchPixels + x]; }
  int PitchBytes() const { return pitchPixels * 4; }
};

std::vector<uint8_t> TestFrame() {
  std::vector<uint8_t> frame(static_cast<size_t>(PITCH) * H, 0xEE);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) frame[static_cast<size_t>(y) * PITCH + x] = static_cast<uint8_t>(y * 31 + x * 3 + 1);
  return frame;
}

std::vector<uint32_t> TestColours() {
  std::vector<uint32_t> colours(256);
  for (uint32_t i = 0; i < 256; ++i) colours[i] = 0x01000000u * (i ^ 0x5A) + i * 0x10101u;
  return colours;
}

struct ScaleCase {
  int outWidth, outHeight;
  FrameRect to;
};

const ScaleCase CASES[] = {
    {W, H, {0, 0, W, H}},                    // 1:1
    {2 * W, 2 * H, {0, 0, 2 * W, 2 * H}},    // 2x, no bars
    {3 * W + 4, 3 * H + 2, {2, 1, 3 * W, 3 * H}},  // 3x between bars
    {5 * W + 1, 5 * H, {0, 0, 5 * W, 5 * H}},      // 5x, a bar on the right
    {W - 2, H + 6, {0, 4, W - 2, H - 2}},    // shrunk on a smaller screen
    {W + 3, H - 1, {2, 0, W - 1, H - 1}},    // shrunk the other way
};

TEST(ExpandScaled, EveryPixelShowsTheFramePixelItCovers) {
  std::vector<uint8_t> frame = TestFrame();
  std::vector<uint32_t> colours = TestColours();
  for (const ScaleCase& c : CASES) {
    Picture out(c.outWidth, c.outHeight);
    plat::FillOutside(out.pixels.data(), c.outWidth, c.outHeight, out.PitchBytes(), c.to, 0xFF000000u);
    plat::ExpandScaled(frame.data(), W, H, PITCH, colours.data(), out.pixels.data(), out.PitchBytes(), c.to);
    for (int y = 0; y <= c.outHeight; ++y) {
      for (int x = 0; x < out.pitchPixels; ++x) {
        uint32_t want;
        if (x >= c.outWidth || y >= c.outHeight) {
          want = 0xDEADBEEF;  // past the picture: untouched
        } else if (x < c.to.x || y < c.to.y || x >= c.to.x + c.to.width || y >= c.to.y + c.to.height) {
          want = 0xFF000000u;  // a bar
        } else {
          int fx = (x - c.to.x) * W / c.to.width, fy = (y - c.to.y) * H / c.to.height;
          want = colours[frame[static_cast<size_t>(fy) * PITCH + fx]];
        }
        ASSERT_EQ(out.At(x, y), want) << c.outWidth << "x" << c.outHeight << " at " << x << "," << y;
      }
    }
  }
}

// The same frame in both layouts a screen takes: the bytes of each pixel as
// they lie in memory, which is what the desktop's texture and the browser's
// canvas read.
TEST(ExpandFrame, OneToOneInEachPixelOrder) {
  struct OrderCase {
    plat::PixelOrder order;
    int red, green, blue, alpha;  // byte offsets within a pixel in memory
  };
  const OrderCase ORDERS[] = {
      {plat::PixelOrder::ARGB, 2, 1, 0, 3},        // B G R A in memory: 0xAARRGGBB on this machine
      {plat::PixelOrder::RGBA_BYTES, 0, 1, 2, 3},  // R G B A, as a canvas's picture
  };
  std::vector<uint8_t> frame = TestFrame();
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7 + 3);
  for (const OrderCase& c : ORDERS) {
    Picture out(W, H);
    plat::ExpandFrame(frame.data(), W, H, PITCH, palette.data(), out.pixels.data(), out.PitchBytes(), c.order);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const uint8_t* rgb = &palette[3 * frame[static_cast<size_t>(y) * PITCH + x]];
        uint32_t pixel = out.At(x, y);
        uint8_t bytes[4];
        std::memcpy(bytes, &pixel, 4);
        EXPECT_EQ(bytes[c.red], rgb[0]) << "order " << static_cast<int>(c.order) << " at " << x << "," << y;
        EXPECT_EQ(bytes[c.green], rgb[1]) << "order " << static_cast<int>(c.order) << " at " << x << "," << y;
        EXPECT_EQ(bytes[c.blue], rgb[2]) << "order " << static_cast<int>(c.order) << " at " << x << "," << y;
        EXPECT_EQ(bytes[c.alpha], 0xFF) << "order " << static_cast<int>(c.order) << " at " << x << "," << y;
      }
      EXPECT_EQ(out.At(W, y), 0xDEADBEEF);
    }
  }
}

}  // namespace
