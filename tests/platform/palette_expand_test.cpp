// Writing the frame into the window's own pixels: every pixel of the target
// rectangle shows the frame pixel it covers, in the palette's colour, at whole
// multiples and shrunk; the bars around it and nothing else get the bar value.
// The sharp fit blends at most one pixel between two frame pixels.
#include <gtest/gtest.h>

#include <algorithm>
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

// The sharp fit, worked out the long way: the frame scaled up by whole
// pixels into a picture of its own, then every shown pixel a bilinear blend
// of the four pixels of that picture around the shown pixel's centre.
std::vector<double> SharpByHand(const std::vector<uint8_t>& frame, const std::vector<uint32_t>& colours,
                                const FrameRect& to, int up, int channel) {
  const int uw = W * up, uh = H * up;
  auto upscaled = [&](int x, int y) {
    x = std::clamp(x, 0, uw - 1);
    y = std::clamp(y, 0, uh - 1);
    return static_cast<double>((colours[frame[static_cast<size_t>(y / up) * PITCH + x / up]] >> (8 * channel)) & 0xFF);
  };
  std::vector<double> shown(static_cast<size_t>(to.width) * to.height);
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      double u = std::clamp((x + 0.5) * uw / to.width - 0.5, 0.0, uw - 1.0);
      double v = std::clamp((y + 0.5) * uh / to.height - 0.5, 0.0, uh - 1.0);
      int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
      double fu = u - u0, fv = v - v0;
      double top = upscaled(u0, v0) * (1 - fu) + upscaled(u0 + 1, v0) * fu;
      double bottom = upscaled(u0, v0 + 1) * (1 - fu) + upscaled(u0 + 1, v0 + 1) * fu;
      shown[static_cast<size_t>(y) * to.width + x] = top * (1 - fv) + bottom * fv;
    }
  }
  return shown;
}

// Sizes the sharp fit meets: 1.6x (a 1366 x 768 laptop, through 2x), 2.25x
// (through 3x), a little over 1x, and a shrunk frame (a phone upright).
TEST(ExpandSharp, ScalesUpByWholePixelsThenSmoothlyDownToFill) {
  std::vector<uint8_t> frame = TestFrame();
  std::vector<uint32_t> colours = TestColours();
  const ScaleCase cases[] = {
      {W * 16 / 10 + 4, H * 16 / 10, {2, 0, W * 16 / 10, H * 16 / 10}},
      {W * 9 / 4, H * 9 / 4 + 3, {0, 1, W * 9 / 4, H * 9 / 4}},
      {W + 2, H + 1, {1, 0, W + 1, H + 1}},
      {W - 2, H, {0, 1, W - 2, H - 2}},
  };
  for (const ScaleCase& c : cases) {
    const int up = plat::SharpScaleFor(FrameRect{0, 0, c.to.width * 640 / W, c.to.height * 480 / H});
    Picture out(c.outWidth, c.outHeight);
    plat::ExpandSharp(frame.data(), W, H, PITCH, colours.data(), out.pixels.data(), out.PitchBytes(), c.to, up);
    for (int channel = 0; channel < 4; ++channel) {
      std::vector<double> want = SharpByHand(frame, colours, c.to, up, channel);
      for (int y = 0; y < c.to.height; ++y) {
        for (int x = 0; x < c.to.width; ++x) {
          double got = (out.At(c.to.x + x, c.to.y + y) >> (8 * channel)) & 0xFF;
          ASSERT_NEAR(got, want[static_cast<size_t>(y) * c.to.width + x], 1.5)
              << c.to.width << "x" << c.to.height << " through " << up << "x, channel " << channel << " at " << x
              << "," << y;
        }
      }
    }
    // Nothing outside the rectangle is touched.
    for (int y = 0; y < c.outHeight; ++y)
      for (int x = 0; x < c.outWidth; ++x)
        if (x < c.to.x || y < c.to.y || x >= c.to.x + c.to.width || y >= c.to.y + c.to.height)
          ASSERT_EQ(out.At(x, y), 0xDEADBEEFu) << x << "," << y;
  }
}

// What makes it sharp: on a 640-pixel-wide frame of two-pixel stripes shown
// 1024 wide (1.6x, each stripe 3.2 pixels), every stripe keeps two or three
// pure pixels and two stripes meet in at most one mixed pixel; the whole
// multiple itself is the nearest neighbour's picture.
TEST(ExpandSharp, StripesStayCrispWithAtMostOneMixedPixelBetween) {
  constexpr int FW = 640, FH = 2;
  std::vector<uint8_t> frame(static_cast<size_t>(FW) * FH);
  for (int x = 0; x < FW; ++x) frame[x] = frame[FW + x] = static_cast<uint8_t>(x / 2 % 2);
  const uint32_t colours[256] = {0xFF000000u, 0xFFFFFFFFu};
  const FrameRect to{0, 0, 1024, 3};
  std::vector<uint32_t> out(static_cast<size_t>(to.width) * to.height);
  plat::ExpandSharp(frame.data(), FW, FH, FW, colours, out.data(), to.width * 4, to, plat::SharpScaleFor(to));
  int run = 0, mixedInARow = 0;
  uint32_t last = 0;
  for (int x = 0; x < to.width; ++x) {
    uint32_t p = out[static_cast<size_t>(to.width) + x];
    bool pure = p == colours[0] || p == colours[1];
    if (pure) {
      run = p == last ? run + 1 : 1;
      mixedInARow = 0;
      ASSERT_LE(run, 3) << "at " << x;
    } else {
      ASSERT_LE(++mixedInARow, 1) << "at " << x;
      if (last == colours[0] || last == colours[1]) ASSERT_GE(run, 2) << "at " << x;
      run = 0;
    }
    last = p;
  }
  std::vector<uint32_t> whole(static_cast<size_t>(2 * FW) * 4), nearest(whole.size());
  const FrameRect twice{0, 0, 2 * FW, 4};
  plat::ExpandSharp(frame.data(), FW, FH, FW, colours, whole.data(), 2 * FW * 4, twice, 2);
  plat::ExpandScaled(frame.data(), FW, FH, FW, colours, nearest.data(), 2 * FW * 4, twice);
  EXPECT_EQ(whole, nearest);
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
