// Where the 640 x 480 frame lands in a window or screen of any size (by whole
// multiples, or filling it for the sharp fit), and how a position there maps
// back to frame pixels. Plain arithmetic, shared by the SDL
// window and its tests.
#pragma once

#include "platform/platform.h"

namespace plat {

inline constexpr int FRAME_WIDTH = 640;
inline constexpr int FRAME_HEIGHT = 480;

// The frame's rectangle inside a drawable area, in that area's pixels.
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = FRAME_WIDTH;
  int height = FRAME_HEIGHT;
};

// The largest whole multiple of the frame that fits width x height; 0 when not
// even one frame fits.
int WholeScaleFitting(int width, int height);

// The window scale to open at on a desktop whose usable area is usableWidth x
// usableHeight, leaving room for the window manager's frame (frameWidth and
// frameHeight: what the decorations add around the client area). At least 1.
int WindowScaleFor(int usableWidth, int usableHeight, int frameWidth, int frameHeight);

// The frame in a drawable of width x height: the largest whole multiple that
// fits, centred, the rest black bars. A drawable smaller than one frame gets
// the frame shrunk to fit, keeping its shape.
FrameRect LayoutFrame(int width, int height);

// The frame as large as a drawable of width x height holds it, keeping its
// shape, centred: the rectangle the sharp fit fills.
FrameRect LayoutFrameFilled(int width, int height);

// The frame in a drawable as a fit shows it (LayoutFrame for FIT_WHOLE).
FrameRect LayoutFrameFor(int width, int height, FrameFit fit);

// The whole multiple the sharp fit scales the frame up by before it scales
// it down smoothly to the rectangle: the smallest one at least as large as
// the rectangle, 1 for a rectangle no larger than the frame.
int SharpScaleFor(const FrameRect& to);

// True when the rectangle is the frame at a whole multiple (nothing to smooth).
bool WholeMultiple(const FrameRect& to);

// A position in the drawable to frame pixels. Over the bars the result lies
// outside 0..639 x 0..479; the input snapshot clamps it to the edge.
void DrawableToFrame(const FrameRect& frame, int x, int y, int* frameX, int* frameY);

// True when the drawable position lies on the frame itself (not on a bar).
bool OverFrame(const FrameRect& frame, int x, int y);

}  // namespace plat
