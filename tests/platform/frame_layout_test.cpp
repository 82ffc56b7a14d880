// Whole-multiple scaling: the window scale a desktop gets, where the frame
// lands in a window or a full screen (by whole multiples, or filling it for
// the sharp fit), and where the pointer lands in the frame.
#include <gtest/gtest.h>

#include "platform/common/frame_layout.h"

namespace {
using plat::FrameRect;

struct DesktopCase {
  int usableWidth, usableHeight;
  int frameWidth, frameHeight;  // what the window manager's frame adds
  int scale;
};

// Room for the caption counts: a 3x window does not open on a screen whose
// usable area is exactly 1440 high.
constexpr DesktopCase DESKTOPS[] = {
    {640, 480, 0, 0, 1},      {640, 480, 0, 32, 1},     {320, 240, 0, 32, 1},     {800, 600, 0, 32, 1},
    {1024, 768, 2, 30, 1},    {1366, 768, 0, 32, 1},    {1280, 991, 0, 32, 1},    {1280, 1024, 0, 32, 2},
    {1280, 1024, 2, 32, 1},   {1920, 1080, 0, 32, 2},   {1920, 1050, 2, 30, 2},   {1920, 1200, 0, 32, 2},
    {2560, 1440, 0, 32, 2},   {2560, 1600, 0, 32, 3},   {3840, 2160, 0, 32, 4},   {3840, 2160, 0, 0, 4},
    {5120, 2880, 4, 40, 5},   {1919, 1472, 0, 32, 2},
};

TEST(WindowScaleFor, LargestWholeMultipleThatFitsTheUsableArea) {
  for (const DesktopCase& c : DESKTOPS) {
    EXPECT_EQ(plat::WindowScaleFor(c.usableWidth, c.usableHeight, c.frameWidth, c.frameHeight), c.scale)
        << c.usableWidth << "x" << c.usableHeight << " with a frame of " << c.frameWidth << "x" << c.frameHeight;
  }
}

struct LayoutCase {
  int width, height;
  FrameRect frame;
};

constexpr LayoutCase LAYOUTS[] = {
    {640, 480, {0, 0, 640, 480}},          // 1x window
    {1280, 960, {0, 0, 1280, 960}},        // 2x window
    {1920, 1440, {0, 0, 1920, 1440}},      // 3x window
    {1920, 1080, {320, 60, 1280, 960}},    // full screen, bars all round
    {1366, 768, {363, 144, 640, 480}},     // full screen that holds 1x only
    {3840, 2160, {640, 120, 2560, 1920}},  // 4x
    {1000, 480, {180, 0, 640, 480}},       // a window dragged wider: side bars
    {1300, 1000, {10, 20, 1280, 960}},     // a little larger than 2x: keeps 2x
    {1279, 960, {319, 240, 640, 480}},     // a little smaller than 2x: back to 1x
    {320, 240, {0, 0, 320, 240}},          // a screen smaller than the frame: shrunk
    {400, 400, {0, 50, 400, 300}},         // narrower than the frame's shape
    {800, 300, {200, 0, 400, 300}},        // wider than the frame's shape
};

TEST(LayoutFrame, WholeMultipleCentredBetweenBars) {
  for (const LayoutCase& c : LAYOUTS) {
    FrameRect f = plat::LayoutFrame(c.width, c.height);
    EXPECT_EQ(f.x, c.frame.x) << c.width << "x" << c.height;
    EXPECT_EQ(f.y, c.frame.y) << c.width << "x" << c.height;
    EXPECT_EQ(f.width, c.frame.width) << c.width << "x" << c.height;
    EXPECT_EQ(f.height, c.frame.height) << c.width << "x" << c.height;
  }
}

struct FilledCase {
  int width, height;
  FrameRect frame;
  int sharpScale;  // the whole multiple the sharp fit goes through
  bool whole;      // the rectangle is a whole multiple already
};

// The commonest laptop screens, which hold the frame only once, and a phone
// held sideways or upright.
constexpr FilledCase FILLED[] = {
    {1366, 768, {171, 0, 1024, 768}, 2, false},
    {1280, 800, {107, 0, 1066, 800}, 2, false},
    {1600, 900, {200, 0, 1200, 900}, 2, false},
    {1920, 1080, {240, 0, 1440, 1080}, 3, false},
    {2532, 1170, {486, 0, 1560, 1170}, 3, false},  // a phone sideways, in its device pixels
    {390, 844, {0, 276, 390, 292}, 1, false},       // the same upright, in CSS pixels
    {640, 480, {0, 0, 640, 480}, 1, true},
    {1280, 960, {0, 0, 1280, 960}, 2, true},
    {2000, 960, {360, 0, 1280, 960}, 2, true},
    {1280, 1200, {0, 120, 1280, 960}, 2, true},
};

TEST(LayoutFrameFilled, AsLargeAsTheScreenHoldsItKeepingItsShape) {
  for (const FilledCase& c : FILLED) {
    FrameRect f = plat::LayoutFrameFor(c.width, c.height, plat::FIT_SHARP);
    EXPECT_EQ(f.x, c.frame.x) << c.width << "x" << c.height;
    EXPECT_EQ(f.y, c.frame.y) << c.width << "x" << c.height;
    EXPECT_EQ(f.width, c.frame.width) << c.width << "x" << c.height;
    EXPECT_EQ(f.height, c.frame.height) << c.width << "x" << c.height;
    EXPECT_EQ(plat::SharpScaleFor(f), c.sharpScale) << c.width << "x" << c.height;
    EXPECT_EQ(plat::WholeMultiple(f), c.whole) << c.width << "x" << c.height;
    // Whole multiples alone leave the 1366 x 768 screen at 1x.
    FrameRect whole = plat::LayoutFrameFor(c.width, c.height, plat::FIT_WHOLE);
    FrameRect plain = plat::LayoutFrame(c.width, c.height);
    EXPECT_EQ(whole.width, plain.width) << c.width << "x" << c.height;
    EXPECT_EQ(whole.x, plain.x) << c.width << "x" << c.height;
  }
}

struct PointerCase {
  int width, height;  // the drawable
  int x, y;           // the pointer in it
  int frameX, frameY; // where the game sees it before the snapshot clamps
  bool overFrame;
};

constexpr PointerCase POINTERS[] = {
    // 1x window: the identity.
    {640, 480, 0, 0, 0, 0, true},
    {640, 480, 639, 479, 639, 479, true},
    // 2x window: each frame pixel is two window pixels.
    {1280, 960, 1, 1, 0, 0, true},
    {1280, 960, 2, 3, 1, 1, true},
    {1280, 960, 1279, 0, 639, 0, true},
    {1280, 960, 0, 959, 0, 479, true},
    {1280, 960, 1279, 959, 639, 479, true},
    // 2x full screen on 1920 x 1080: the frame's corners ...
    {1920, 1080, 320, 60, 0, 0, true},
    {1920, 1080, 1599, 60, 639, 0, true},
    {1920, 1080, 320, 1019, 0, 479, true},
    {1920, 1080, 1599, 1019, 639, 479, true},
    // ... and the bars: one pixel off the frame is off it, not on its edge.
    {1920, 1080, 319, 500, -1, 220, false},
    {1920, 1080, 1600, 500, 640, 220, false},
    {1920, 1080, 700, 59, 190, -1, false},
    {1920, 1080, 700, 1020, 190, 480, false},
    {1920, 1080, 0, 0, -160, -30, false},
    {1920, 1080, 1919, 1079, 799, 509, false},
    // 3x: the middle of a button stays the middle.
    {1920, 1440, 960, 720, 320, 240, true},
    {1920, 1440, 1919, 1439, 639, 479, true},
    // 1x full screen on 1366 x 768.
    {1366, 768, 363, 144, 0, 0, true},
    {1366, 768, 1002, 623, 639, 479, true},
    {1366, 768, 362, 143, -1, -1, false},
    // Shrunk on a screen smaller than the frame.
    {320, 240, 319, 239, 638, 478, true},
    {320, 240, 1, 1, 2, 2, true},
};

TEST(DrawableToFrame, CornersAndBarsAtEveryScale) {
  for (const PointerCase& c : POINTERS) {
    FrameRect f = plat::LayoutFrame(c.width, c.height);
    int fx = 0, fy = 0;
    plat::DrawableToFrame(f, c.x, c.y, &fx, &fy);
    EXPECT_EQ(fx, c.frameX) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    EXPECT_EQ(fy, c.frameY) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    EXPECT_EQ(plat::OverFrame(f, c.x, c.y), c.overFrame) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
  }
}

// The sharp fit on 1366 x 768: the frame's corners and the bars beside it.
TEST(DrawableToFrame, TheFilledFrameOfALaptopScreen) {
  const FrameRect f = plat::LayoutFrameFilled(1366, 768);
  const PointerCase cases[] = {
      {1366, 768, 171, 0, 0, 0, true},          {1366, 768, 1194, 767, 639, 479, true},
      {1366, 768, 683, 384, 320, 240, true},    {1366, 768, 170, 300, -1, 187, false},
      {1366, 768, 1195, 300, 640, 187, false},
  };
  for (const PointerCase& c : cases) {
    int fx = 0, fy = 0;
    plat::DrawableToFrame(f, c.x, c.y, &fx, &fy);
    EXPECT_EQ(fx, c.frameX) << c.x << "," << c.y;
    EXPECT_EQ(fy, c.frameY) << c.x << "," << c.y;
    EXPECT_EQ(plat::OverFrame(f, c.x, c.y), c.overFrame) << c.x << "," << c.y;
  }
}

// Every window pixel of a 3x frame maps to the frame pixel it shows.
TEST(DrawableToFrame, EveryPixelOfAScaledFrameHitsThePixelItShows) {
  FrameRect f = plat::LayoutFrame(2560, 1440);  // 3x with side bars
  ASSERT_EQ(f.width, 1920);
  for (int y = f.y; y < f.y + f.height; ++y) {
    for (int x = f.x; x < f.x + f.width; ++x) {
      int fx = 0, fy = 0;
      plat::DrawableToFrame(f, x, y, &fx, &fy);
      ASSERT_EQ(fx, (x - f.x) / 3);
      ASSERT_EQ(fy, (y - f.y) / 3);
    }
  }
}

}  // namespace
