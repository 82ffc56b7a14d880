// Whole-multiple and filling layouts of the frame, and the pointer's way back.
#include "platform/common/frame_layout.h"

#include <algorithm>

namespace plat {
namespace {
// Division that rounds toward minus infinity, so a position one pixel left of
// the frame maps to -1 rather than 0.
int FloorDiv(long a, long b) {
  // C++ division truncates toward zero. For a = -640 and b = 1280, q is 0, the remainder is
  // non-zero and the signs differ, so the result becomes -1.
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}
}  // namespace

int WholeScaleFitting(int width, int height) {
  // For example, 1920 x 1080 gives min(3, 2) = 2.
  if (width <= 0 || height <= 0) return 0;
  return std::min(width / FRAME_WIDTH, height / FRAME_HEIGHT);
}

int WindowScaleFor(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
  // Negative decoration sizes count as 0. The result is at least 1 even when the desktop is
  // smaller than one frame.
  int scale = WholeScaleFitting(usableWidth - std::max(frameWidth, 0), usableHeight - std::max(frameHeight, 0));
  return std::max(scale, 1);
}

FrameRect LayoutFrame(int width, int height) {
  FrameRect r;
  if (width <= 0 || height <= 0) return r;
  int scale = WholeScaleFitting(width, height);
  if (scale >= 1) {
    r.width = FRAME_WIDTH * scale;
    r.height = FRAME_HEIGHT * scale;
  } else if (static_cast<long>(width) * FRAME_HEIGHT <= static_cast<long>(height) * FRAME_WIDTH) {
    // Narrower than the frame's shape: full width, bars above and below.
    r.width = width;
    // The shape is compared by cross products in long. For example, 320 x 400: 153600 <= 256000,
    // so the frame is 320 x 240 at y = 80.
    r.height = std::max(1, static_cast<int>(static_cast<long>(width) * FRAME_HEIGHT / FRAME_WIDTH));
  } else {
    r.height = height;
    r.width = std::max(1, static_cast<int>(static_cast<long>(height) * FRAME_WIDTH / FRAME_HEIGHT));
  }
  r.x = (width - r.width) / 2;
  r.y = (height - r.height) / 2;
  return r;
}

FrameRect LayoutFrameFilled(int width, int height) {
  FrameRect r;
  if (width <= 0 || height <= 0) return r;
  // For example, 1920 x 1080: 921600 > 691200, so the height is 1080, the width is 1440 and x is
  // 240.
  if (static_cast<long>(width) * FRAME_HEIGHT <= static_cast<long>(height) * FRAME_WIDTH) {
    r.width = width;
    r.height = std::max(1, static_cast<int>(static_cast<long>(width) * FRAME_HEIGHT / FRAME_WIDTH));
  } else {
    r.height = height;
    r.width = std::max(1, static_cast<int>(static_cast<long>(height) * FRAME_WIDTH / FRAME_HEIGHT));
  }
  r.x = (width - r.width) / 2;
  r.y = (height - r.height) / 2;
  return r;
}

FrameRect LayoutFrameFor(int width, int height, FrameFit fit) {
  // Every fit other than FIT_SHARP uses the whole-multiple layout.
  return fit == FIT_SHARP ? LayoutFrameFilled(width, height) : LayoutFrame(width, height);
}

int SharpScaleFor(const FrameRect& to) {
  // Ceiling division. For example, 1440 x 1080 gives 3 across and 3 down, so the scale is 3.
  const int across = (std::max(to.width, 1) + FRAME_WIDTH - 1) / FRAME_WIDTH;
  const int down = (std::max(to.height, 1) + FRAME_HEIGHT - 1) / FRAME_HEIGHT;
  return std::max(across, down);
}

bool WholeMultiple(const FrameRect& to) {
  const int scale = to.width / FRAME_WIDTH;
  return scale >= 1 && to.width == FRAME_WIDTH * scale && to.height == FRAME_HEIGHT * scale;
}

void DrawableToFrame(const FrameRect& frame, int x, int y, int* frameX, int* frameY) {
  // Widths below 1 become 1, so an empty rectangle never divides by zero.
  int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
  *frameX = FloorDiv(static_cast<long>(x - frame.x) * FRAME_WIDTH, w);
  *frameY = FloorDiv(static_cast<long>(y - frame.y) * FRAME_HEIGHT, h);
}

bool OverFrame(const FrameRect& frame, int x, int y) {
  // Half-open: the pixel at x + width already lies on the bar.
  return x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height;
}

}  // namespace plat
